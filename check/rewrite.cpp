#include "rewrite.h"

#include "characters.h"

#include "quiz/fieldscanner.h"
#include "quiz/quizdeck.h"
#include "quiz/text.h"

#include <algorithm>
#include <array>
#include <utility>

namespace check {

namespace {

constexpr std::string_view LeftQuote = "\xE2\x80\x9C";  // “
constexpr std::string_view RightQuote = "\xE2\x80\x9D"; // ”

// The quotes a line may be wrapped in: straight, English, German and French.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> QuotePairs = {{
    {"\"", "\""},
    {LeftQuote, RightQuote},
    {"\xE2\x80\x9E", LeftQuote}, // „ “
    {"\xC2\xAB", "\xC2\xBB"},    // « »
}};

// The line without blanks, commas and characters that show as nothing or
// as a blank at either end: before an opening quote they make it text.
std::string_view trimmedLine(std::string_view line) {
    for (std::size_t size = 0; size != line.size();) {
        size = line.size();
        line.remove_prefix(invisibleAtStart(line));
        line.remove_suffix(invisibleAtEnd(line));
        while (!line.empty() && line.front() == ',') {
            line.remove_prefix(1);
        }
        while (!line.empty() && line.back() == ',') {
            line.remove_suffix(1);
        }
    }
    return line;
}

// A line in straight quotes throughout: its inside, each "" read as ". It
// is not one when its first lone quote inside closes a word, as the first
// quote of "Christmas" in "French" does.
bool unwrapQuoted(std::string_view line, std::string& inside) {
    if (line.size() < 2 || !line.starts_with('"') || !line.ends_with('"')) {
        return false;
    }
    std::string text;
    bool lone = false;
    const std::string_view between = line.substr(1, line.size() - 2);
    for (std::size_t at = 0; at < between.size(); ++at) {
        if (between[at] == '"' && at + 1 < between.size() && between[at + 1] == '"') {
            ++at; // "" stands for one "
        } else if (between[at] == '"' && !std::exchange(lone, true) && at > 0 &&
                   !quiz::isBlank(between[at - 1])) {
            return false;
        }
        text += between[at];
    }
    inside = std::move(text);
    return true;
}

std::string withoutOpeningQuote(std::string_view line) {
    for (const auto& [open, close] : QuotePairs) {
        if (!line.starts_with(open)) {
            continue;
        }
        const std::string_view rest = line.substr(open.size());
        const std::size_t end = rest.find(close);
        if (end == std::string_view::npos) {
            return std::string(quiz::trimBlanks(rest)); // never closed
        }
        const std::string_view inside = rest.substr(0, end);
        const std::string_view after = rest.substr(end + close.size());
        if (after.empty() && open != "\"") {
            return std::string(inside); // curly quotes meant as a quoted entry's
        }
        if (inside.find(',') != std::string_view::npos) {
            return std::string(inside) + std::string(after); // they quoted the comma
        }
        return std::string(line); // quotes meant to show
    }
    return std::string(line);
}

} // namespace

std::string meantEntry(std::string_view line) {
    line = trimmedLine(line);
    std::string inside;
    if (unwrapQuoted(line, inside)) {
        return inside;
    }
    return withoutOpeningQuote(line);
}

std::optional<std::string> lineFor(std::string_view meant) {
    const bool comma = meant.find(',') != std::string_view::npos;
    std::string line = comma ? "\"" + std::string(meant) + "\"" : std::string(meant);
    const quiz::EntryList read = quiz::scanEntries(line, quiz::DeckCapacity);
    if (read.entries.size() != 1 || read.entries.front().text != meant ||
        !read.entries.front().dropped.empty()) {
        return std::nullopt; // the rule: a rewrite shows what was meant, every character
    }
    return line;
}

std::string choicesFor(std::string_view meant) {
    const auto quotes = static_cast<std::size_t>(std::count(meant.begin(), meant.end(), '"'));
    const std::string curly = quiz::withCurlyQuotes(meant);
    const bool comma = meant.find(',') != std::string_view::npos;
    const std::string example =
        quotes % 2 == 0 ? ", as " + (comma ? "\"" + curly + "\"" : curly) : std::string();
    const std::string why =
        comma ? "no line shows it as typed: an entry that holds a comma must be in double "
                "quotes, and one in double quotes cannot hold a straight \" too"
              : "no line shows it as typed: an entry that begins with a straight \" is "
                "read as quoted, and ends at the next one";
    // A " in Hebrew text stands for the gershayim of an abbreviation.
    const bool hebrew = std::any_of(meant.begin(), meant.end(), [](char c) {
        return static_cast<unsigned char>(c) == 0xD7; // the lead byte of U+05C0 to U+05FF
    });
    const std::string lone =
        hebrew ? "the \" as the gershayim (\u05F4, U+05F4)" : "the \" as a curly one (\u201D)";
    return why + "; write " +
           (quotes == 1 ? lone : "its straight quotes as curly ones (\u201C \u201D)") + example +
           (comma ? ", or leave out the comma" : ", or begin it with other words") +
           ", or keep the quiz as a table (a .csv file holds any text)";
}

std::string bracketsInWords(std::string_view answer, std::size_t referenceAt) {
    std::string text(answer);
    for (std::size_t at = 0; at < referenceAt && at < text.size(); ++at) {
        if (text[at] == '(') {
            text[at] = '[';
        } else if (text[at] == ')') {
            text[at] = ']';
        }
    }
    return text;
}

} // namespace check
