#pragma once

#include <filesystem>

// The directory that holds the running executable, as the system names it:
// on Linux the bytes of the kernel's link to the executable, with every
// symbolic link resolved (so a link to the program elsewhere still finds its
// quiz); on Windows the module's path in wide characters. No text conversion
// comes between, so a folder name in any encoding works.
// Throws std::system_error when the system cannot say. Both windows find
// the program's own quiz and cues there.
//
// The screen's one seam to the system: the only file of the room that
// includes a system header, and only on Windows.
namespace shell {

std::filesystem::path programDirectory();

} // namespace shell
