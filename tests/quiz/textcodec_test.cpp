#include "quiz/direction.h"
#include "quiz/displaytext.h"
#include "quiz/text.h"
#include "quiz/textcodec.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using quiz::Encoding;
using namespace std::string_view_literals;

struct DecodeCase {
    const char* name;
    std::string_view bytes;
    std::string_view utf8;
    Encoding encoding;
    std::vector<std::size_t> replacements = {}; // where U+FFFD stands in utf8
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, Decodes) {
    const quiz::DecodedText text = quiz::decodeQuizText(GetParam().bytes);
    EXPECT_EQ(text.utf8, GetParam().utf8);
    EXPECT_EQ(text.encoding, GetParam().encoding);
    EXPECT_EQ(text.replacements, GetParam().replacements);
    EXPECT_EQ(text.replacementCount, GetParam().replacements.size());
}

// A file read piece by piece gives the same text, wherever the pieces break.
TEST(QuizTextDecoder, PiecesGiveTheSameText) {
    const std::string utf16 = "\xFF\xFE" + std::string("a\0\r\0\n\0\x3C\xD8\xB5\xDF", 10);
    for (const std::string_view bytes : {std::string_view(utf16), std::string_view("Z\xFCrich")}) {
        for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
            quiz::QuizTextDecoder decoder;
            decoder.feed(bytes.substr(0, cut));
            decoder.feed(bytes.substr(cut));
            EXPECT_EQ(decoder.finish().utf8, quiz::decodeQuizText(bytes).utf8) << cut;
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Encodings, DecodeTest, testing::Values(
    DecodeCase{"Ascii",            "Paris (x)",              "Paris (x)",              Encoding::Utf8},
    DecodeCase{"Utf8",             "Z\xC3\xBCrich",          "Z\xC3\xBCrich",          Encoding::Utf8},
    DecodeCase{"Utf8ByteOrderMark","\xEF\xBB\xBF" "a",          "a",                      Encoding::Utf8},
    DecodeCase{"Latin1Letter",     "Z\xFCrich",              "Z\xC3\xBCrich",          Encoding::Windows1252},
    DecodeCase{"Cp1252Quotes",     "\x93hi\x94 \x80",        "\xE2\x80\x9Chi\xE2\x80\x9D \xE2\x82\xAC", Encoding::Windows1252},
    DecodeCase{"Cp1252Undefined",  "\x81",                   "\xC2\x81",               Encoding::Windows1252},
    DecodeCase{"OverlongIsNotUtf8","\xC0\xAF",               "\xC3\x80\xC2\xAF",       Encoding::Windows1252},
    DecodeCase{"SurrogateIsNotUtf8","\xED\xA0\x80",          "\xC3\xAD\xC2\xA0\xE2\x82\xAC", Encoding::Windows1252},
    DecodeCase{"TruncatedSequence","ab\xE2\x82",             "ab\xC3\xA2\xE2\x80\x9A", Encoding::Windows1252},
    DecodeCase{"FourByteUtf8",     "\xF0\x9F\x8E\xB5",       "\xF0\x9F\x8E\xB5",       Encoding::Utf8},
    DecodeCase{"AboveUnicode",     "\xF4\x90\x80\x80",       "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC", Encoding::Windows1252},
    // With a mark, UTF-8 whatever follows: a stray byte is one U+FFFD.
    DecodeCase{"Utf8MarkStrayByte","\xEF\xBB\xBF" "Caf\xC3\xA9\xFF",  "Caf\xC3\xA9\xEF\xBF\xBD",  Encoding::Utf8, {5}},
    DecodeCase{"Utf8MarkOnlyLatin1","\xEF\xBB\xBF" "\xE9t\xE9",    "\xEF\xBF\xBDt\xEF\xBF\xBD",    Encoding::Utf8, {0, 4}},
    // Without one, UTF-8 when its well-formed characters outnumber its stray bytes...
    DecodeCase{"Utf8MoreWellFormed","\xC3\xA9\xC3\xA9\x80",  "\xC3\xA9\xC3\xA9\xEF\xBF\xBD", Encoding::Utf8, {4}},
    // ... and Windows-1252 when they do not.
    DecodeCase{"Utf8AsManyInvalid","\xC3\xA9\x80",           "\xC3\x83\xC2\xA9\xE2\x82\xAC", Encoding::Windows1252},
    DecodeCase{"Utf16LeMarkCrLf",  "\xFF\xFEW\0h\0y\0?\0\r\0\n\0"sv, "Why?\r\n",     Encoding::Utf16Le},
    DecodeCase{"Utf16BeMark",      "\xFE\xFF\0W\0\xE9\x20\xAC"sv,   "W\xC3\xA9\xE2\x82\xAC",   Encoding::Utf16Be},
    DecodeCase{"Utf16LeNoMark",    "W\0h\0y\0?\0"sv,                  "Why?",              Encoding::Utf16Le},
    DecodeCase{"Utf16BeNoMark",    "\0W\0h\0y\0?"sv,                  "Why?",              Encoding::Utf16Be},
    DecodeCase{"Utf16Pair",        "\xFF\xFE\x3C\xD8\xB5\xDF",      "\xF0\x9F\x8E\xB5",  Encoding::Utf16Le},
    DecodeCase{"Utf16Unpaired",    "\xFF\xFE\x3C\xD8" "a\0\xB5\xDF"sv, "\xEF\xBF\xBD" "a\xEF\xBF\xBD", Encoding::Utf16Le, {0, 4}},
    DecodeCase{"Utf16LoneLastByte","\xFF\xFE" "a\0b"sv,                "a\xEF\xBF\xBD",     Encoding::Utf16Le, {1}},
    // Zero bytes on both sides are no sign of UTF-16.
    DecodeCase{"ZeroBytesOnly",    "\0\0\0\0"sv,                      "\0\0\0\0"sv,        Encoding::Utf8}
), [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });
// clang-format on

struct CorpusFile {
    const char* name;
    Encoding encoding;
    std::size_t replacements; // how many "ï¿½" the text shows
    std::string_view shows;   // a line of the text as the window shows it
};

// Quiz files as teachers save them, each read the way its author meant,
// except the last, which is as likely the one as the other.
TEST(QuizTextDecoder, ReadsRealFilesAsTheyWereWritten) {
    // clang-format off
    const CorpusFile corpus[] = {
        {"french-utf8-euro.txt",    Encoding::Utf8,        1, "L'\xEF\xBF\xBDuro remplace le franc (Histoire : monnaies)"},
        {"french-1252.txt",         Encoding::Windows1252, 0, "Le franc, puis l\xE2\x80\x99" "euro (Histoire : monnaies)"},
        {"german-1252.txt",         Encoding::Windows1252, 0, "Wer schrieb \xE2\x80\x9E" "Faust\xE2\x80\x9C?"},
        {"spanish-1252.txt",        Encoding::Windows1252, 0, "\xC2\xBF" "Cu\xC3\xA1l es la capital de Espa\xC3\xB1" "a?"},
        {"word-quotes-1252.txt",    Encoding::Windows1252, 0, "Seize the day (Latin: Horace\xE2\x80\x99s odes)"},
        {"capitals-1252.txt",       Encoding::Windows1252, 0, "Who owned JOS\xC3\x89\xE2\x80\x99S caf\xC3\xA9 in the novel?"},
        {"greek-utf8-stray.txt",    Encoding::Utf8,        1, "Plato\xEF\xBF\xBDs teacher?"},
        {"japanese-utf8-stray.txt", Encoding::Utf8,        1, "Caf\xEF\xBF\xBD in Japanese?"},
        {"utf8-pasted-line.txt",    Encoding::Utf8,        2, "Quelle rivi\xEF\xBF\xBDre traverse Gen\xEF\xBF\xBDve ?"},
        {"utf8-quotes-stray.txt",   Encoding::Utf8,        1, "Wait\xEF\xBF\xBD what?"},
        {"short-1252.txt",          Encoding::Windows1252, 0, "Z\xC3\xBCrich (Geography)"},
        {"one-of-each.txt",         Encoding::Windows1252, 0, "Caf\xC3\x83\xC2\xA9 (Food)"},
    };
    // clang-format on
    for (const CorpusFile& file : corpus) {
        SCOPED_TRACE(file.name);
        std::ifstream in(std::filesystem::path(PELLUCOR_ENCODINGS_DIR) / file.name,
                         std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        const quiz::DecodedText text = quiz::decodeQuizText(bytes);
        EXPECT_EQ(text.encoding, file.encoding);
        EXPECT_EQ(text.replacementCount, file.replacements);
        EXPECT_NE(text.utf8.find(std::string(file.shows) + "\n"), std::string::npos) << text.utf8;
    }
}

// Lines end as a quiz file's do: at CR LF, LF or CR.
TEST(TextLines, SplitsAtEveryLineEndAndPlacesBytes) {
    const std::string_view text = "a\r\nb\rc\n\n\xC3\xA9t\xC3\xA9\r";
    const quiz::TextLines lines(text);
    ASSERT_EQ(lines.count(), 6);
    EXPECT_EQ(lines.line(1), "a");
    EXPECT_EQ(lines.line(2), "b");
    EXPECT_EQ(lines.line(3), "c");
    EXPECT_EQ(lines.line(4), "");
    EXPECT_EQ(lines.line(5), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(lines.line(6), "");
    EXPECT_EQ(lines.line(7), "");
    const quiz::TextPlace place = lines.placeOf(text.find('t'));
    EXPECT_EQ(place.line, 5);
    EXPECT_EQ(place.column, 2);
}

TEST(CharacterArithmetic, CountsCharactersNotBytes) {
    const std::string_view text = "\xC3\xA9t\xC3\xA9 (\xE2\x82\xAC)"; // "été (€)"
    EXPECT_EQ(quiz::charCount(text), 7);
    EXPECT_EQ(quiz::charPosition(text, '('), 5);
    EXPECT_EQ(quiz::charPosition(text, '['), 0);
    EXPECT_EQ(quiz::firstChars(text, 3), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(quiz::lastChars(text, 3), "(\xE2\x82\xAC)");
    EXPECT_EQ(quiz::firstChars(text, 0), "");
    EXPECT_EQ(quiz::lastChars(text, 0), "");
    EXPECT_EQ(quiz::firstChars(text, 99), text);

    // What a box shows of an entry: all of it up to the limit, or a cut
    // between two characters and "…".
    const std::string atLimit(quiz::DisplayLimit, 'x');
    EXPECT_EQ(quiz::displayText(atLimit), atLimit);
    std::string longer; // two-byte characters
    for (int i = 0; i <= quiz::DisplayLimit; ++i) {
        longer += "\xC3\xA9";
    }
    const std::string shown = quiz::displayText(longer);
    EXPECT_EQ(quiz::charCount(shown), quiz::DisplayLimit);
    EXPECT_EQ(shown, longer.substr(0, std::size_t{2} * (quiz::DisplayLimit - 1)) + "\xE2\x80\xA6");
}

// A text reads the way its first letter does; digits, signs and marks
// take the way of the letters around them.
TEST(Direction, FollowsTheFirstLetter) {
    using enum quiz::Direction;
    const std::vector<std::pair<std::string_view, quiz::Direction>> cases{
        {"", LeftToRight},
        {"42?", LeftToRight},
        {"What is 6 \xC3\x97 7?", LeftToRight},
        {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D?", RightToLeft},            // Hebrew
        {"12. \xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", RightToLeft}, // Arabic after a number
        {"\xE2\x80\x9C\xD7\x90\xE2\x80\x9D", RightToLeft},             // in curly quotes
        {"DNA \xD7\xA9\xD7\x9C", LeftToRight},
        {"\xD0\x9A\xD0\xB8\xD0\xB5\xD0\xB2", LeftToRight}, // Cyrillic
        {"\xE6\x9D\xB1\xE4\xBA\xAC", LeftToRight},         // Han
        {"\xFF\xD7\x90", RightToLeft},                     // a stray byte first
    };
    for (const auto& [text, direction] : cases) {
        EXPECT_EQ(quiz::directionOf(text), direction) << text;
    }
}

} // namespace
