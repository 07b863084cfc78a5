/*
 * Cuts an entry to DisplayLimit characters for a text box.
 */
#include "displaytext.h"

#include "text.h"

namespace quiz {

std::string displayText(std::string_view entry) {
    return cutText(entry, DisplayLimit);
}

} // namespace quiz
