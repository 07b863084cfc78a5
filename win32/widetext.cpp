/*
 * Converts UTF-8 to wide text and makes each CR, LF or CR LF a single CR LF. For example,
 * "a\rb\nc" becomes "a\r\nb\r\nc".
 */
#include "widetext.h"

std::wstring boxLines(std::string_view utf8) {
    const std::wstring text = wideText(utf8);
    std::wstring lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r' || text[i] == L'\n') {
            lines += L"\r\n";
            i += text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n' ? 1 : 0;
        } else {
            lines += text[i];
        }
    }
    return lines;
}
