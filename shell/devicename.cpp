/*
 * Tells whether Windows would take a path as a device rather than a file, and trims a name as
 * Windows does. A path under "\\.\" or "//./" counts as a device outright; any other path is cut
 * to its last component, then at its first dot and its trailing blanks, and is compared without
 * case to the fixed names or to a numbered port.
 */
#include "devicename.h"

#include "quiz/text.h"

#include <array>

namespace shell {

namespace {

constexpr std::array<std::string_view, 6> Devices = {"NUL", "CON",    "PRN",
                                                     "AUX", "CONIN$", "CONOUT$"};

bool isNumberedDevice(std::string_view base) {
    const bool port = quiz::sameIgnoringCase(base.substr(0, 3), "COM") ||
                      quiz::sameIgnoringCase(base.substr(0, 3), "LPT");
    // "COM1" and "lpt9" match, but "COM0" and "COM10" do not.
    return base.size() == 4 && port && base[3] >= '1' && base[3] <= '9';
}

} // namespace

std::string_view asWindowsReadsIt(std::string_view name) {
    const std::size_t kept = name.find_last_not_of(". ");
    // A name made only of dots and blanks leaves nothing: "..." gives an empty view.
    return kept == std::string_view::npos ? std::string_view() : name.substr(0, kept + 1);
}

bool namesWindowsDevice(std::string_view path) {
    for (const std::string_view prefix : {R"(\\.\)", "//./"}) {
        if (path.starts_with(prefix)) {
            const std::string_view device = path.substr(prefix.size());
            // "\\.\NUL" counts, but "\\.\C:\x" does not, because a further slash follows the name.
            return !device.empty() && device.find_first_of("\\/") == std::string_view::npos;
        }
    }
    const std::size_t slash = path.find_last_of("\\/:");
    std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
    base = base.substr(0, base.find('.')); // "nul.html", "NUL.", "nul . txt"
    // "nul . txt" becomes "nul " at the dot, then "nul". A name made only of blanks becomes empty,
    // since npos + 1 is 0.
    base = base.substr(0, base.find_last_not_of(' ') + 1);
    for (const std::string_view device : Devices) {
        if (quiz::sameIgnoringCase(base, device)) {
            return true;
        }
    }
    return isNumberedDevice(base);
}

} // namespace shell
