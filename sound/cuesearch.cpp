/*
 * Finds a cue's wave file by trying three folders in turn and taking the first where the joined
 * path names a regular file. Each check takes an error_code, so a folder that cannot be read
 * counts as a miss, not a throw.
 */
#include "cuesearch.h"

#include <system_error>

namespace {

bool isPlayableFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::filesystem::path currentDirectory() {
    std::error_code error;
    std::filesystem::path directory = std::filesystem::current_path(error);
    return error ? std::filesystem::path() : directory;
}

} // namespace

std::optional<std::filesystem::path> locateCue(std::string_view name, const CuePlaces& places) {
    const std::filesystem::path file(name);
    for (const std::filesystem::path& folder :
         {places.quizFolder, currentDirectory(), places.programDirectory}) {
        // An empty folder (no quiz, or no current directory) is skipped, since joining it would
        // leave a bare relative name.
        if (!folder.empty() && !file.empty() && isPlayableFile(folder / file)) {
            return folder / file;
        }
    }
    return std::nullopt;
}
