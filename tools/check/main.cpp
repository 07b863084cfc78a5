// pellucor-check: reports what would go wrong when the quiz program reads the
// quiz files in a folder.

#include "commandline.h"
#include "console.h"

#include <span>
#include <sstream>

namespace {

template <typename Char> int runAndWrite(int argc, Char** argv) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = check::runCommandLine(
        std::span<Char* const>(argv, static_cast<std::size_t>(argc)), out, err);
    const bool reported = writeText(out.str(), false);
    writeText(err.str(), true);
    if (!reported) {
        // A report that is lost is no report: "no problems" must not follow.
        writeText("pellucor-check: the report could not be written to the standard output (a "
                  "full disk, or a closed pipe?)\n",
                  true);
        return 2;
    }
    return status;
}

} // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
    return runAndWrite(argc, argv);
}
#else
int main(int argc, char** argv) {
    return runAndWrite(argc, argv);
}
#endif
