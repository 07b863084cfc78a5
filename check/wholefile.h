#pragma once

#include "checkfile.h"

#include <optional>

// Causes that lie in a quiz file as a whole, before its lines: named once,
// with what to do, in place of the many line findings they lead to.
namespace check {

// A file that is not plain text: rich text (RTF), a word processor's
// document (.docx, .odt: a zip) or a web page saved under a .txt name.
std::optional<Diagnostic> notPlainText(const CheckedFile& file);

// A spreadsheet's table saved as the file: most lines are rows of two or
// three cells (question, answer, reference) separated by semicolons or tabs.
std::optional<Diagnostic> tableInFile(const CheckedFile& file);

// The two files swapped: the questions end in a reference in parentheses,
// as answers do, and the answers in "?", as questions do. About the answers
// file, as the check of the pair is.
std::optional<Diagnostic> swappedFiles(const CheckedFile& questions, const CheckedFile& answers);

} // namespace check
