#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

// What every window's Open dialog says.
namespace screen::openwords {

// The types of file it offers.
inline constexpr std::string_view QuizFiles = "Quiz files";
inline constexpr std::string_view TextFiles = "Text files";
inline constexpr std::string_view AllFiles = "All files";

// The button beside Open that takes the folder on show as the quiz; "&"
// marks its access key.
// The forms Save Quiz As offers, each by its words and its file pattern
// ("*": a folder with the two files), the first offered first.
struct SavedType {
    std::string_view words;
    std::string_view pattern;
};
inline constexpr std::array<SavedType, 4> SavedTypes{{
    {"Table for a spreadsheet (*.csv)", "*.csv"},
    {"Tab-separated table (*.tsv)", "*.tsv"},
    {"Web page (*.html)", "*.html"},
    {"Quiz folder: questions.txt and answers.txt", "*"},
}};

// Where Save Quiz As saves, for the name `named` typed with the form `chosen`
// picked: a name without an ending takes the form's; for a folder, a name
// that ends in another form's ending (the one offered first, say) loses it.
std::filesystem::path savedPath(const std::filesystem::path& named, const SavedType& chosen);

// The patterns of the files a quiz may be opened by, for a system dialog.
inline constexpr std::string_view QuizPatterns = "*.txt;*.csv;*.tsv";

inline constexpr std::string_view OpenThisFolder = "Open This &Folder";

// The quiz files' type with their names and the tables', apart by `between`:
// "Quiz files (questions.txt, answers.txt, *.csv, *.tsv)".
std::string quizFilesType(std::string_view between);

// The buttons of the dialogs a window draws itself, where the system has
// none (the page's): Open's choice of a folder or files, and the others'.
inline constexpr std::string_view ChooseFolder = "Folder\u2026";
inline constexpr std::string_view ChooseFiles = "Files\u2026";
inline constexpr std::string_view Cancel = "Cancel";
inline constexpr std::string_view Ok = "OK";

// What a quiz is, and how to choose one where there is no system dialog.
std::string prompt();
// The same where only files can be chosen, as on a phone.
std::string filesPrompt();

} // namespace screen::openwords
