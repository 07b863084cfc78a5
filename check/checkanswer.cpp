#include "checkanswer.h"

#include "characters.h"
#include "rewrite.h"

#include "quiz/quizstate.h"
#include "quiz/text.h"

#include <array>

namespace check {

namespace {

// Whether the character the cut drops leaves the answer showing as written:
// a blank, or a character that shows as one or as nothing.
bool isBlankCharacter(std::string_view character) {
    return character == " " || character == "\t" || character == "\n" ||
           (namedCharacterAt(character) && namedCharacterAt(character)->utf8 == character);
}

// Where the reference the author meant begins: the "(" of the bracketed
// part that ends the answer, if one does.
std::optional<std::size_t> referenceStart(std::string_view answer) {
    answer = quiz::trimBlanks(answer);
    if (!answer.ends_with(')')) {
        return std::nullopt;
    }
    int depth = 0;
    for (std::size_t at = answer.size(); at-- > 0;) {
        depth += answer[at] == ')' ? 1 : (answer[at] == '(' ? -1 : 0);
        if (depth == 0) {
            return at;
        }
    }
    return std::nullopt;
}

std::string inQuotes(std::string_view text) {
    return "\"" + visibleText(text) + "\"";
}

std::string whatShows(const quiz::AnswerParts& parts) {
    return "ANSWER shows " + shown(parts.answerText) + " as the answer and " +
           shown(parts.referenceText) + " as the reference";
}

// A character that shows as nothing, dropped by the cut: the answer shows as
// meant, which a note says.
std::optional<Diagnostic> droppedInvisible(const CheckedFile& file, const quiz::Entry& answer,
                                           int number, std::string_view dropped) {
    const std::optional<NamedCharacter> named = namedCharacterAt(dropped);
    if (!named || !named->zeroWidth) {
        return std::nullopt;
    }
    return finding(file, answer.line, Severity::Note,
                   "answer " + std::to_string(number) + ": the cut at \"(\" drops the " +
                       nameOf(*named) +
                       " just before it, which shows as nothing, so the answer shows as meant");
}

// `answer` with the brackets of its words as [ ], and a blank before the
// reference that begins at byte `reference` where none stands.
std::string mendedAnswer(std::string_view answer, std::optional<std::size_t> reference) {
    if (!reference) {
        return bracketsInWords(answer, answer.size());
    }
    std::string text = bracketsInWords(answer, *reference);
    if (*reference > 0 && invisibleAtEnd(text.substr(0, *reference)) == 0) {
        text.insert(*reference, " ");
    }
    return text;
}

// An answer whose reference opens with a character that looks like "(" but
// is not one: the character named, and the reference written with "(" and
// ")", a blank before it.
std::optional<Diagnostic> lookAlikeBracket(const CheckedFile& file, const quiz::Entry& answer,
                                           const std::string& message) {
    const std::string_view text = answer.text;
    const std::optional<LookAlike> open = findLookAlike(text, '(');
    if (!open || open->at == 0) {
        return std::nullopt;
    }
    const std::string_view words = text.substr(0, open->at);
    std::string_view rest = text.substr(open->at + open->character.utf8.size());
    std::string mended = std::string(words) + (invisibleAtEnd(words) > 0 ? "(" : " (");
    if (const std::optional<LookAlike> close = findLookAlike(rest, ')')) {
        mended += std::string(rest.substr(0, close->at)) + ")";
        rest.remove_prefix(close->at + close->character.utf8.size());
    }
    mended += rest;
    Diagnostic found =
        finding(file, answer.line, Severity::Warning,
                message + ": its \"" + std::string(open->character.utf8) + "\" is the " +
                    nameOf(open->character) + ", which looks like \"(\" but is not one",
                "write the reference in \"(\" and \")\":");
    if (const std::optional<std::string> line = lineFor(mended);
        line && answer.lastLine == answer.line) {
        found.edits.push_back({answer.line, *line});
    }
    return found;
}

// The line rewritten to show `mended`; where no line can, the choices in
// place of the fix.
void addRewrite(Diagnostic& found, int line, std::string_view mended) {
    if (const std::optional<std::string> text = lineFor(mended)) {
        found.edits.push_back({line, *text});
    } else {
        found.fix =
            found.fix.substr(0, found.fix.find_last_not_of(':') + 1) + "; " + choicesFor(mended);
    }
}

} // namespace

std::string answerFor(std::string_view answer) {
    const std::optional<std::size_t> reference = referenceStart(answer);
    return reference ? mendedAnswer(answer, reference) : std::string(answer);
}

bool endsInReference(std::string_view answer) {
    return referenceStart(answer).has_value();
}

std::optional<Diagnostic> checkReference(const CheckedFile& file, const quiz::Entry& answer,
                                         int number, std::string_view line) {
    const std::string_view text = answer.text;
    const std::size_t bracket = text.find('(');
    if (bracket == std::string_view::npos) {
        const std::string message =
            "answer " + std::to_string(number) +
            " has no reference in parentheses, so ANSWER shows it all as the answer";
        if (std::optional<Diagnostic> found = lookAlikeBracket(file, answer, message)) {
            return found;
        }
        return finding(file, answer.line, Severity::Warning, message,
                       "add a blank and the reference in parentheses after the answer words");
    }
    if (bracket == 0) {
        return finding(file, answer.line, Severity::Warning,
                       "answer " + std::to_string(number) +
                           " begins with \"(\", so ANSWER shows no answer words",
                       "write the answer words before the \"(\"");
    }
    const quiz::AnswerParts parts = quiz::splitAnswer(text);
    const std::string_view dropped =
        text.substr(parts.answerText.size(),
                    text.size() - parts.answerText.size() - parts.referenceText.size());
    const bool blankDropped = isBlankCharacter(dropped);
    const std::optional<std::size_t> reference = referenceStart(text);
    const bool oneLine = answer.lastLine == answer.line;
    Diagnostic found;
    if (reference && *reference == bracket) {
        if (blankDropped) {
            return droppedInvisible(file, answer, number, dropped); // as meant
        }
        const std::string mended =
            std::string(text.substr(0, bracket)) + " " + std::string(text.substr(bracket));
        found = finding(file, answer.line, Severity::Error,
                        "ANSWER shows " + shown(parts.answerText) +
                            " as the answer: it drops the character just before \"(\", here " +
                            inQuotes(dropped) + ", not a blank",
                        "put a blank before the \"(\":");
        addRewrite(found, answer.line, mended);
    } else if (reference || !blankDropped) {
        // The answer words hold a "(" of their own.
        const std::string mended = mendedAnswer(text, reference);
        found = finding(file, answer.line, blankDropped ? Severity::Warning : Severity::Error,
                        whatShows(parts) + ": it cuts the answer at its first \"(\", and the " +
                            "answer words hold one",
                        "write brackets in the answer words as [ ]:");
        addRewrite(found, answer.line, mended);
    } else {
        return std::nullopt; // a reference with text after it, shown as written
    }
    if (!oneLine) {
        found.edits.clear(); // the rewrite is for a line that holds the answer alone
    }
    found.column = columnIn(line, line.find('('));
    return found;
}

} // namespace check
