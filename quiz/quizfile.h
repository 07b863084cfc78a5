#pragma once

#include "quizerror.h"
#include "textcodec.h"

#include <cstdint>
#include <filesystem>

namespace quiz {

// The most a quiz file may hold: 64 MiB.
inline constexpr std::uintmax_t QuizFileSizeLimit = std::uintmax_t{64} * 1024 * 1024;

// The text of the quiz file at `path`, decoded to UTF-8 (see QuizTextDecoder).
//
// Only a regular file is read, and nothing ever waits on one: a named pipe, a
// device, a socket or a directory is refused without being read. So is a file
// larger than QuizFileSizeLimit, also when the size the system gives for it
// is wrong, and so is a file where the system shows its own state (under
// /proc, /sys or /dev, also through a link), which no one saved as a quiz.
// Each of these throws QuizError(FileOpen) naming the file and the reason,
// as does any failure of the system to open or read it.
//
// A file past 1 MiB is read no further than soon after the start of entry
// DeckCapacity + 1, so the text of a file with too many entries may end a
// little past that point; the file will be refused anyway.
DecodedText readQuizFile(const std::filesystem::path& path);

// Refuses the quiz file at `path` by the size it is said to have, before
// any of it is read, as readQuizFile does: throws QuizError(FileOpen) when
// `size` is over QuizFileSizeLimit. For a file that is read elsewhere, such
// as one the web page is handed.
void requireWithinSizeLimit(const std::filesystem::path& path, std::uintmax_t size);

// The error of a quiz file at `path` that could not be read, for `reason`.
[[noreturn]] void throwCannotRead(const std::filesystem::path& path, const std::string& reason);

// The same error for a file the user knows by `name`.
QuizError cannotRead(std::string_view name, const std::string& reason);

// Refuses a file the user knows by `name` by its size, as
// requireWithinSizeLimit does.
void requireWithinSizeLimit(std::string_view name, std::uintmax_t size);

// The path of a file as its messages name it: in full (as the system makes
// it so: on Windows a share's "\\server\share" stays), in UTF-8 where the
// system's names are.
std::string pathText(const std::filesystem::path& path);

// `path` without "." and ".." where that leaves its meaning alone: a
// Windows device path or share ("\\?\C:\quiz", "\\server\share")
// stays as it is.
std::filesystem::path normalPath(const std::filesystem::path& path);

// The quiz folder that `path` stands for: a folder itself, or the folder that
// holds a file (such as its questions.txt). A relative path is taken from the
// current directory, and stays relative, so that a folder deeper than the
// longest path the system takes whole opens from inside it. A quiz file's
// name finds a file whose name differs from it only in case (quizFileIn).
// Throws QuizError(FileOpen) when nothing is there.
std::filesystem::path quizFolderOf(const std::filesystem::path& path);

// The quiz file `name` (filenames.h) in `folder`: the file of that name, or,
// where there is none, one whose name differs from it only in case
// ("Questions.TXT" from a zip made on Windows), as Windows finds it; else
// `folder` / `name`, which cannot be read.
std::filesystem::path quizFileIn(const std::filesystem::path& folder, std::string_view name);

} // namespace quiz
