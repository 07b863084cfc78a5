#pragma once

#include <string_view>

namespace quiz {

// A quiz is a folder that holds these two files: the questions, one entry
// a line, and their answers, line by line.
inline constexpr std::string_view QuestionsFile = "questions.txt";
inline constexpr std::string_view AnswersFile = "answers.txt";

} // namespace quiz
