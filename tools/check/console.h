#pragma once

#include <string_view>

// Writes UTF-8 text to the program's standard output, or to its standard
// error: on Windows to a console in the console's own wide characters, and to
// a pipe or a file as UTF-8; elsewhere as it is. False when not all of it
// could be written (a full disk, a closed pipe), once flushed.
bool writeText(std::string_view utf8, bool toError);
