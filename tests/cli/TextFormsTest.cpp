// The small text forms: counts, quoted values, JSON and CSV strings.
#include "TextForms.h"
#include "HalerText.h"
#include "HalerTexts.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>
#include <random>

namespace {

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

std::string Written(THaler amount) {
    char text[MaxHalerTextLength];
    return std::string(text, WriteHaler(text, amount));
}

TEST(WriteHalerTest, WritesWhatHalerTextWrites) {
    const THaler edges[] = {0,
                            1,
                            9,
                            10,
                            99,
                            100,
                            101,
                            1410150,
                            -1,
                            -50,
                            -100,
                            -123456,
                            std::numeric_limits<THaler>::max(),
                            std::numeric_limits<THaler>::min()};
    for (const THaler amount : edges)
        EXPECT_EQ(Written(amount), HalerText(amount)) << amount;
    for (THaler amount = -100000; amount <= 100000; amount += 7)
        ASSERT_EQ(Written(amount), HalerText(amount));
    for (THaler amount = 1; amount < std::numeric_limits<THaler>::max() / 10; amount *= 10) {
        ASSERT_EQ(Written(amount - 1), HalerText(amount - 1));
        ASSERT_EQ(Written(amount), HalerText(amount));
    }
}

// Amounts written together write what each writes alone.
template <std::size_t N> void ExpectHalerTextsWriteWhatWriteHalerWrites(std::mt19937_64 &random) {
    const THaler edges[] = {0,
                            1,
                            99,
                            100,
                            (THaler{1} << 26) - 1,
                            THaler{1} << 26,
                            99'999'999,
                            -1,
                            std::numeric_limits<THaler>::min()};
    for (int round = 0; round < 5'000; ++round) {
        std::array<THaler, N> amounts;
        for (THaler &amount : amounts) {
            const int kind = static_cast<int>(random() % 8);
            amount = kind == 0   ? edges[random() % std::size(edges)]
                     : kind == 1 ? -static_cast<THaler>(random() % 100'000'000)
                     : kind == 2 ? static_cast<THaler>(random())
                                 : static_cast<THaler>(random() % (THaler{1} << 26));
        }
        const THalerTexts texts(amounts);
        for (std::size_t i = 0; i < N; ++i) {
            char text[MaxHalerTextLength];
            ASSERT_EQ(std::string(text, texts.Write(text, i)), Written(amounts[i])) << amounts[i];
        }
    }
}

// Within the range whose digits are formed together and outside it (negative, from 2^26 haléřů),
// in full groups of four and in a last group cut short.
TEST(HalerTextsTest, WritesWhatWriteHalerWrites) {
    std::mt19937_64 random(20261218);
    ExpectHalerTextsWriteWhatWriteHalerWrites<1>(random);
    ExpectHalerTextsWriteWhatWriteHalerWrites<6>(random);
    ExpectHalerTextsWriteWhatWriteHalerWrites<12>(random);
    ExpectHalerTextsWriteWhatWriteHalerWrites<THalerTexts::Capacity>(random);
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

} // namespace
