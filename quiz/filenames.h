#pragma once

#include <cstddef>
#include <string_view>

namespace quiz {

// A quiz is a folder that holds these two files: the questions, one entry
// a line, and their answers, line by line.
inline constexpr std::string_view QuestionsFile = "questions.txt";
inline constexpr std::string_view AnswersFile = "answers.txt";

// A file's name without the folders it is named in ("/" or "\\" before it).
inline std::string_view baseName(std::string_view name) {
    const std::size_t slash = name.find_last_of("/\\");
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

} // namespace quiz
