// The small text forms: counts, Czech amounts, quoted values, JSON and CSV strings, dates.
#include "TextForms.h"
#include "DateArgument.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace std::chrono;

TEST(ReadCountTest, DigitsOnlyWithinNine) {
    const struct {
        const char *Text;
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

TEST(CzechAmountTest, GroupsOfThreeAndDecimalComma) {
    const struct {
        THaler Amount;
        const char *Text;
    } cases[] = {
        {0, "0,00 Kč"},
        {5, "0,05 Kč"},
        {99999, "999,99 Kč"},
        {100000, "1 000,00 Kč"},
        {1410150, "14 101,50 Kč"},
        {123456789012, "1 234 567 890,12 Kč"},
        {-100000, "-1 000,00 Kč"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CzechAmount(c.Amount), c.Text);
}

TEST(CzechAmountTest, UnroundedAmountsShowWhetherExact) {
    EXPECT_EQ(CzechAmount(TExactHaler{462000, 1}), "4 620,00 Kč");
    // 3525.375 Kč and 5148.666… Kč are shown to the nearest haléř.
    EXPECT_EQ(CzechAmount(TExactHaler{2820300, 8}), "≈ 3 525,38 Kč");
    EXPECT_EQ(CzechAmount(TExactHaler{1544600, 3}), "≈ 5 148,67 Kč");
}

TEST(QuotedValueTest, ShowsWhatWasGivenSafely) {
    EXPECT_EQ(QuotedValue("12a"), "„12a“");
    EXPECT_EQ(QuotedValue("čtyři"), "„čtyři“");
    EXPECT_EQ(QuotedValue(std::string("a\0\x1b[2J", 6)), "„a\\x00\\x1B[2J“");
    EXPECT_EQ(QuotedValue("\xC3"), "„\\xC3“");
    EXPECT_EQ(QuotedValue(std::string(41, '9')), "„" + std::string(40, '9') + "…“");
}

TEST(IsPrintableUtf8Test, RefusesControlsAndBadSequences) {
    EXPECT_TRUE(IsPrintableUtf8(""));
    EXPECT_TRUE(IsPrintableUtf8("Novák Jiří 42 €"));
    EXPECT_FALSE(IsPrintableUtf8("a\tb"));
    EXPECT_FALSE(IsPrintableUtf8("\x7F"));
    EXPECT_FALSE(IsPrintableUtf8("\xC3"));         // cut short
    EXPECT_FALSE(IsPrintableUtf8("\xC0\xAF"));     // overlong
    EXPECT_FALSE(IsPrintableUtf8("\xED\xA0\x80")); // surrogate
    EXPECT_FALSE(IsPrintableUtf8("\xF4\x90\x80\x80"));
}

// The text that a writer of at most `most` bytes writes.
template <class F> std::string WrittenText(std::size_t most, F &&write) {
    std::string text(most, '\0');
    text.resize(static_cast<std::size_t>(write(text.data()) - text.data()));
    return text;
}

TEST(WriteJsonStringTest, EscapesQuotesBackslashesAndControls) {
    const std::string_view text = "a\"b\\c\x01ž";
    const std::string out = WrittenText(MaxJsonStringLength(text.size()),
                                        [&](char *at) { return WriteJsonString(at, text); });
    EXPECT_EQ(out, "\"a\\\"b\\\\c\\u0001ž\"");
}

TEST(WriteCsvFieldTest, QuotesOnlyWhereNeeded) {
    const struct {
        const char *Text;
        const char *Field;
    } cases[] = {
        {"A-17", "A-17"}, {"", ""},         {"a,b", "\"a,b\""}, {"say \"x\"", "\"say \"\"x\"\"\""},
        {" a", "\" a\""}, {"a ", "\"a \""},
    };
    for (const auto &c : cases) {
        const std::string_view text = c.Text;
        EXPECT_EQ(WrittenText(MaxCsvFieldLength(text.size()),
                              [&](char *at) { return WriteCsvField(at, text); }),
                  c.Field);
    }
}

TEST(ReadDateArgumentTest, YearMonthOrDay) {
    const struct {
        const char *Text;
        std::optional<year_month_day> Day;
        TDatePrecision Precision;
    } cases[] = {
        {"2026", 2026y / January / 1, TDatePrecision::Year},
        {"2019-06", 2019y / June / 1, TDatePrecision::Month},
        {"2024-02-29", 2024y / February / 29, TDatePrecision::Day},
        {"2023-02-29", std::nullopt, TDatePrecision::Day},
        {"2026-13", std::nullopt, TDatePrecision::Month},
        {"2026-00-10", std::nullopt, TDatePrecision::Day},
        {"2026-1-1", std::nullopt, TDatePrecision::Day},
        {"26", std::nullopt, TDatePrecision::Year},
        {"1899", std::nullopt, TDatePrecision::Year},
        {"2026/01/01", std::nullopt, TDatePrecision::Day},
        {"2026-01-01x", std::nullopt, TDatePrecision::Day},
        {"", std::nullopt, TDatePrecision::Day},
    };
    for (const auto &c : cases) {
        const std::optional<TDateArgument> read = ReadDateArgument(c.Text);
        ASSERT_EQ(read.has_value(), c.Day.has_value()) << c.Text;
        if (read) {
            EXPECT_EQ(read->Day, *c.Day) << c.Text;
            EXPECT_EQ(read->Precision, c.Precision) << c.Text;
        }
    }
}

} // namespace
