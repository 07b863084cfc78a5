#pragma once

#include <filesystem>

// The directory that holds the running executable, with symbolic links
// resolved, so that a link to the program elsewhere still finds its quiz.
// Needs a QCoreApplication.
std::filesystem::path programDirectory();
