// The small text forms: counts, quoted values, JSON and CSV strings.
#include "TextForms.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Pins down the small text functions with tables of inputs and expected results. The number tests
// separate a text's form from its range. The quoting and UTF-8 tests cover control bytes, broken
// sequences and marks that break or reorder a line. The two writers fill a caller's buffer sized
// by their own Max...Length functions, and WrittenText turns the end pointer that they return into
// a string to compare.
TEST(ReadCountTest, DigitsOnlyWithinNine) {
    const struct {
        const char *Text;
        // No value means that the text is refused. The limit is on the value, not on the length:
        // thirteen characters that come to 12 are read, while 1000000000 is refused although it
        // would fit an int32_t.
        std::optional<int32_t> Count;
    } cases[] = {
        {"0", 0},
        {"7", 7},
        {"007", 7},
        {"-3", -3},
        {"999999999", 999999999},
        {"0000000000012", 12},
        {"1000000000", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+1", std::nullopt},
        {"1.0", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"x", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadCount(c.Text), c.Count) << '"' << c.Text << '"';
}

TEST(NumberFormTest, TellsOversizedNumbersFromMalformedOnes) {
    const struct {
        const char *Text;
        // The form says nothing of the range: twenty digits are a count form here, though
        // ReadCount takes no more than 999999999.
        bool Count;
        bool Amount;
        const char *Written; ///< as an amount where it is one, else as a count
    } cases[] = {
        {"12345678901234567890", true, true, "12345678901234567890.00"},
        {"-0099", true, true, "-99.00"},
        {"0", true, true, "0.00"},
        {"99999999999999999,5", false, true, "99999999999999999.50"},
        {"1.25", false, true, "1.25"},
        {"1.255", false, false, ""},
        {"1.", false, false, ""},
        {".5", false, false, ""},
        {"-", false, false, ""},
        {"", false, false, ""},
        {"1e9", false, false, ""},
        {"+1", false, false, ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(IsCountForm(c.Text), c.Count) << c.Text;
        EXPECT_EQ(IsAmountForm(c.Text), c.Amount) << c.Text;
        // Texts that are no amount have no written form in the table, so they are not passed on.
        if (c.Amount) {
            EXPECT_EQ(EngineNumberText(c.Text, true), c.Written) << c.Text;
        }
    }
    // As a count, the number loses its leading zeros but gains no decimals.
    EXPECT_EQ(EngineNumberText("-000123", false), "-123");
}

TEST(QuotedValueTest, ShowsWhatWasGivenSafely) {
    EXPECT_EQ(QuotedValue("12a"), "„12a“");
    EXPECT_EQ(QuotedValue("čtyři"), "„čtyři“");
    // The length is given because the text holds a zero byte, at which a plain literal would end.
    EXPECT_EQ(QuotedValue(std::string("a\0\x1b[2J", 6)), "„a\\x00\\x1B[2J“");
    EXPECT_EQ(QuotedValue("\xC3"), "„\\xC3“");
    // Forty characters are shown; the forty-first gives way to the ellipsis.
    EXPECT_EQ(QuotedValue(std::string(41, '9')), "„" + std::string(40, '9') + "…“");
    EXPECT_EQ(QuotedValue("a\u2028b\u202Ec"), "„a\\xE2\\x80\\xA8b\\xE2\\x80\\xAEc“");
}

TEST(HasLineOrDirectionMarkTest, FindsBreaksAndReorderingButNoNeighbours) {
    for (const char *text : {"\u0085", "a\u2028", "\u2029", "\u202A", "x\u202Ey", "\u2066",
                             "\u2069", "\uFEFF", "\u200E", "\u200F"})
        EXPECT_TRUE(HasLineOrDirectionMark(text)) << QuotedValue(text);
    // These sit just outside the marks, such as U+2027 and U+202F around U+2028 to U+202E, or are
    // sequences cut short before their last byte.
    for (const char *text : {"", "Novák", "\u0084\u0086", "\u2027\u202F", "\u2065\u206A",
                             "\u200D\u2010", "\uFEFE", "\xE2\x80", "\xC2"})
        EXPECT_FALSE(HasLineOrDirectionMark(text)) << QuotedValue(text);
}

TEST(IsPrintableUtf8Test, RefusesControlsAndBadSequences) {
    EXPECT_TRUE(IsPrintableUtf8(""));
    EXPECT_TRUE(IsPrintableUtf8("Novák Jiří 42 €"));
    EXPECT_FALSE(IsPrintableUtf8("a\tb"));
    EXPECT_FALSE(IsPrintableUtf8("\x7F"));
    EXPECT_FALSE(IsPrintableUtf8("\xC3"));         // cut short
    EXPECT_FALSE(IsPrintableUtf8("\xC0\xAF"));     // overlong
    EXPECT_FALSE(IsPrintableUtf8("\xED\xA0\x80")); // surrogate
    // This would be U+110000, one past the last code point of Unicode.
    EXPECT_FALSE(IsPrintableUtf8("\xF4\x90\x80\x80"));
}

// The text that a writer of at most `most` bytes writes.
template <class F> std::string WrittenText(std::size_t most, F &&write) {
    // The buffer has exactly `most` bytes, so a writer that exceeds its promised maximum would run
    // past the end.
    std::string text(most, '\0');
    text.resize(static_cast<std::size_t>(write(text.data()) - text.data()));
    return text;
}

TEST(WriteJsonStringTest, EscapesQuotesBackslashesAndControls) {
    const std::string_view text = "a\"b\\c\x01ž";
    // The maximum is taken from the length in bytes, in which ž counts as two.
    const std::string out = WrittenText(MaxJsonStringLength(text.size()),
                                        [&](char *at) { return WriteJsonString(at, text); });
    EXPECT_EQ(out, "\"a\\\"b\\\\c\\u0001ž\"");
}

TEST(WriteCsvFieldTest, QuotesOnlyWhereNeeded) {
    const struct {
        const char *Text;
        // The same text can need quotes under one delimiter and not under the other: a,b is quoted
        // for a comma and left bare for a semicolon.
        char Delimiter;
        const char *Field;
    } cases[] = {
        {"A-17", ',', "A-17"},
        {"", ',', ""},
        {"a,b", ',', "\"a,b\""},
        {"a,b", ';', "a,b"},
        {"a;b", ';', "\"a;b\""},
        {"say \"x\"", ',', "\"say \"\"x\"\"\""},
        {" a", ',', "\" a\""},
        {"a ", ',', "\"a \""},
        // What a spreadsheet would run as a formula goes after an apostrophe, inside the quotes.
        {"=1+2", ',', "'=1+2"},
        {"+x", ',', "'+x"},
        {"-5", ',', "'-5"},
        {"@x", ';', "'@x"},
        {"\tx", ',', "\"'\tx\""},
        {"\rx", ',', "\"'\rx\""},
        {"=\"", ',', "\"'=\"\"\""},
        {"=a;b", ';', "\"'=a;b\""},
    };
    for (const auto &c : cases) {
        const std::string_view text = c.Text;
        EXPECT_EQ(WrittenText(MaxCsvFieldLength(text.size()),
                              [&](char *at) { return WriteCsvField(at, text, c.Delimiter); }),
                  c.Field);
    }
}

} // namespace
