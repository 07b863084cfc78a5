// pellucor-check: reports what would go wrong when the quiz program reads the
// quiz files in a directory.

#include "commandline.h"

#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return check::runCommandLine(arguments, std::cout, std::cerr);
}
