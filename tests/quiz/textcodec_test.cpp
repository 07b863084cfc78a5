#include "quiz/displaytext.h"
#include "quiz/text.h"
#include "quiz/textcodec.h"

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
    // Without one, a stray byte among ten well-formed characters is UTF-8...
    DecodeCase{"Utf8FewInvalid",   "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\x80",
                                   "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xEF\xBF\xBD", Encoding::Utf8, {20}},
    // ... and among nine it is Windows-1252.
    DecodeCase{"Utf8TooManyInvalid","\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\x80",
                                   "\xC3\x83\xC2\xA9\xC3\x83\xC2\xA9\xC3\x83\xC2\xA9\xC3\x83\xC2\xA9\xC3\x83\xC2\xA9\xC3\x83\xC2\xA9\xC3\x83\xC2\xA9\xC3\x83\xC2\xA9\xC3\x83\xC2\xA9\xE2\x82\xAC", Encoding::Windows1252},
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

} // namespace
