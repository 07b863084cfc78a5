#include "textcodec.h"

#include <gtest/gtest.h>

namespace {

using quiz::Encoding;

struct DecodeCase {
    const char* name;
    std::string_view bytes;
    std::string_view utf8;
    Encoding encoding;
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, Decodes) {
    const quiz::DecodedText text = quiz::decodeQuizText(GetParam().bytes);
    EXPECT_EQ(text.utf8, GetParam().utf8);
    EXPECT_EQ(text.encoding, GetParam().encoding);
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
    DecodeCase{"AboveUnicode",     "\xF4\x90\x80\x80",       "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC", Encoding::Windows1252}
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
}

} // namespace
