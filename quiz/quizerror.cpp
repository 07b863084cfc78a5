/*
 * Maps each error kind to the plain words that head its report, falling back for unnamed values.
 */
#include "quizerror.h"

namespace quiz {

std::string_view kindText(ErrorKind kind) {
    switch (kind) {
    case ErrorKind::FileOpen:
        return "A quiz file cannot be opened";
    case ErrorKind::SubscriptOutOfRange:
        return "An entry number is out of range";
    }
    // Reached only for a value outside both named kinds, such as one cast from an integer.
    return "Unknown error";
}

} // namespace quiz
