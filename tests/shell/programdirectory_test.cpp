#include "shell/programdirectory.h"

#include <gtest/gtest.h>

// Also run from a copy of this program in a folder whose name is not UTF-8,
// through a link elsewhere (program-directory.sh).
TEST(ProgramDirectory, HoldsTheRunningProgram) {
    const std::filesystem::path directory = shell::programDirectory();
    EXPECT_TRUE(directory.is_absolute());
    EXPECT_TRUE(std::filesystem::is_regular_file(directory / PELLUCOR_TEST_PROGRAM_NAME));
}
