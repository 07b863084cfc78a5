#include "displaytext.h"

#include "textcodec.h"

namespace quiz {

std::string displayText(std::string_view entry) {
    // A character takes at least one byte, so the count only needs looking
    // at for an entry of more bytes than the limit, and then only up to it.
    const bool fits = entry.size() <= static_cast<std::size_t>(DisplayLimit) ||
                      firstChars(entry, DisplayLimit).size() == entry.size();
    if (fits) {
        return std::string(entry);
    }
    return std::string(firstChars(entry, DisplayLimit - 1)) + "\xE2\x80\xA6";
}

} // namespace quiz
