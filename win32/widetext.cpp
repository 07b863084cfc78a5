#include "widetext.h"

#include <windows.h>

std::wstring wideText(std::string_view utf8) {
    if (utf8.empty()) {
        return {};
    }
    const int size = static_cast<int>(utf8.size());
    std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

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
