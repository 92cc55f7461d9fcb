// The amount text of real mode and the whole numbers of integer mode.
#include "ConversionsTestSupport.h"
#include "HalerText.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

namespace {

struct TTextCase {
    long double Value;
    int Digits;
    int Decimals;
    const char *Expected;
};

std::ostream &operator<<(std::ostream &out, const TTextCase &c) {
    char value[64];
    std::snprintf(value, sizeof value, "%.20Lg", c.Value);
    return out << value << " digits " << c.Digits << " decimals " << c.Decimals;
}

class AmountText : public ::testing::TestWithParam<TTextCase> {};

TEST_P(AmountText, WritesTheExpectedText) {
    const TTextCase &c = GetParam();
    SetDecimalSeparator(u',');
    EXPECT_EQ(Ascii(FloatToText(c.Value, c.Digits, c.Decimals)), c.Expected);
}

constexpr long double Max = std::numeric_limits<long double>::max();
constexpr long double MinNormal = std::numeric_limits<long double>::min();
constexpr long double MinSubnormal = std::numeric_limits<long double>::denorm_min();

INSTANTIATE_TEST_SUITE_P(
    FieldExamples, AmountText,
    ::testing::Values(TTextCase{0.0L, 16, 2, "0,00"}, TTextCase{12.5L, 16, 2, "12,50"},
                      TTextCase{0.125L, 16, 2, "0,13"}, TTextCase{-0.125L, 16, 2, "-0,13"},
                      TTextCase{0.004L, 16, 2, "0,00"}, TTextCase{-0.004L, 16, 2, "0,00"},
                      TTextCase{99.996L, 16, 2, "100,00"}, TTextCase{1e16L, 16, 2, "1E16"},
                      TTextCase{3126.0L, 4, 2, "3126,00"}, TTextCase{123.0L, 2, 2, "1,2E02"},
                      TTextCase{12.5678L, 16, 2, "12,57"}));

INSTANTIATE_TEST_SUITE_P(
    Rounding, AmountText,
    ::testing::Values(
        // 0.005 is stored just below it, but its 18 digits are 5000...: the cut then rounds up.
        TTextCase{0.005L, 16, 2, "0,01"}, TTextCase{-0.005L, 16, 2, "-0,01"},
        TTextCase{0.12499999999999999999L, 16, 2, "0,13"},
        TTextCase{0.1249999999999999L, 16, 2, "0,12"}, TTextCase{99.995L, 16, 2, "100,00"},
        TTextCase{-99.994L, 16, 2, "-99,99"}, TTextCase{2.5L, 16, 0, "3"},
        TTextCase{-2.5L, 16, 0, "-3"}, TTextCase{0.5L, 16, 0, "1"}, TTextCase{0.4L, 16, 0, "0"},
        TTextCase{-0.4L, 16, 0, "0"}, TTextCase{0.0625L, 16, 2, "0,06"},
        TTextCase{0.05L, 16, 2, "0,05"}, TTextCase{0.0049L, 16, 3, "0,005"},
        TTextCase{9.5L, 2, 0, "10"}, TTextCase{99.5L, 2, 0, "1E2"},
        TTextCase{2310.3333333333333333L, 16, 2, "2310,33"},
        TTextCase{12345.67L, 16, 2, "12345,67"},
        // 18-digit rounding: ties go to the even digit string.
        TTextCase{999999999999999998.5L, 18, 2, "999999999999999998,00"},
        TTextCase{999999999999999999.5L, 18, 2, "1E18"},
        TTextCase{9.9999999999999999995e17L, 16, 2, "1E18"},
        TTextCase{9.9999999999999999995e17L, 18, 0, "1E18"},
        TTextCase{1000000000000000005.0L, 18, 0, "1E18"},
        TTextCase{1000000000000000015.0L, 18, 0, "1,00000000000000002E18"},
        TTextCase{99999999999999999.0L, 17, 2, "99999999999999999,00"},
        TTextCase{999999999999999999.0L, 17, 2, "1E18"}));

INSTANTIATE_TEST_SUITE_P(
    DigitsAndDecimals, AmountText,
    ::testing::Values(TTextCase{123.0L, 0, 2, "1,2E02"}, TTextCase{123.0L, 1, 2, "1,2E02"},
                      TTextCase{-123.0L, -5, 2, "-1,2E02"}, TTextCase{12.0L, 2, 2, "12,00"},
                      TTextCase{123456789012345678.0L, 18, 2, "123456789012345678,00"},
                      TTextCase{123456789012345678.0L, 20, 2, "123456789012345678,00"},
                      TTextCase{123456789012345678.0L, 17, 2, "1,2345678901234568E17"},
                      TTextCase{1e15L, 16, 2, "1000000000000000,00"},
                      TTextCase{1234.5678L, 6, 4, "1234,5700"},
                      TTextCase{0.1L, 18, 18, "0,100000000000000000"},
                      TTextCase{0.1L, 18, 25, "0,100000000000000000"},
                      TTextCase{1.0L / 3, 18, 18, "0,333333333333333333"},
                      TTextCase{1.0L / 3, 16, 18, "0,333333333333333300"},
                      TTextCase{1e-17L, 16, 18, "0,000000000000000010"},
                      TTextCase{1e-19L, 16, 18, "0,000000000000000000"},
                      TTextCase{7.0L, 16, 0, "7"}, TTextCase{-7.25L, 16, -1, "-7"},
                      TTextCase{1.5L, 16, 1, "1,5"}));

INSTANTIATE_TEST_SUITE_P(
    ScientificForm, AmountText,
    ::testing::Values(TTextCase{1e20L, 16, 0, "1E20"}, TTextCase{1e20L, 16, 1, "1E20"},
                      TTextCase{1e20L, 16, 3, "1E020"}, TTextCase{1e20L, 16, 4, "1E0020"},
                      TTextCase{1e20L, 16, 5, "1E20"}, TTextCase{1e100L, 16, 2, "1E100"},
                      TTextCase{-1.5e300L, 16, 2, "-1,5E300"},
                      TTextCase{123456.0L, 4, 2, "1,235E05"},
                      TTextCase{0x1p64L, 18, 2, "1,84467440737095516E19"},
                      TTextCase{Max, 16, 2, "1,189731495357232E4932"},
                      TTextCase{-Max, 18, 2, "-1,18973149535723177E4932"}));

INSTANTIATE_TEST_SUITE_P(
    SpecialValues, AmountText,
    ::testing::Values(TTextCase{-0.0L, 16, 2, "0,00"}, TTextCase{-0.0L, 16, 0, "0"},
                      TTextCase{MinSubnormal, 16, 2, "0,00"},
                      TTextCase{-MinSubnormal, 18, 18, "0,000000000000000000"},
                      TTextCase{MinNormal, 16, 2, "0,00"},
                      TTextCase{std::numeric_limits<long double>::infinity(), 16, 2, "INF"},
                      TTextCase{-std::numeric_limits<long double>::infinity(), 16, 2, "-INF"},
                      TTextCase{std::numeric_limits<long double>::quiet_NaN(), 16, 2, "NAN"}));

TEST(AmountTextEncodings, InvalidOperandsAreNotNumbers) {
    // Exponent and significand bytes built by hand: an unnormal (integer bit clear), a
    // pseudo-infinity and a pseudo-NaN, none of which arithmetic produces.
    const unsigned char encodings[][10] = {
        {0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x3F},
        {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0x7F},
        {1, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF},
    };
    for (const auto &bytes : encodings) {
        long double value = 0;
        std::memcpy(&value, bytes, 10);
        EXPECT_EQ(Ascii(FloatToText(value, 16, 2)), "NAN");
    }
}

TEST(AmountTextEncodings, PseudoDenormalReadsAsTheSmallestExponent) {
    // Integer bit set with a zero exponent: the hardware takes it as 2^-16382, the smallest normal.
    const unsigned char bytes[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0};
    long double value = 0;
    std::memcpy(&value, bytes, 10);
    EXPECT_EQ(FloatToText(value, 18, 2),
              FloatToText(std::numeric_limits<long double>::min(), 18, 2));
}

class AmountTextSeparator : public TSeparatorTest {};

TEST_F(AmountTextSeparator, UsesTheRegionalSeparator) {
    SetDecimalSeparator(u'.');
    EXPECT_EQ(Ascii(FloatToText(12.5L, 16, 2)), "12.50");
    EXPECT_EQ(Ascii(FloatToText(123.0L, 2, 2)), "1.2E02");
    EXPECT_EQ(Ascii(FloatToText(0.0L, 16, 2)), "0.00");
    SetDecimalSeparator(u'\u066B');
    EXPECT_EQ(FloatToText(12.5L, 16, 2), u"12\u066B50");
}

/// The amount text worked out from glibc's correctly rounded 18 digits, by the rules of the
/// field's text written out plainly over strings.
std::string Reference(long double value, int digits, int decimals) {
    const int p = std::clamp(digits, 2, 18);
    const int d = std::clamp(decimals, 0, 18);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", std::fabs(value));
    std::string figures = std::string(1, buffer[0]) + std::string(buffer + 2, 17);
    int e = std::atoi(std::strchr(buffer, 'e') + 1) + 1;
    const std::string zero = d > 0 ? "0," + std::string(d, '0') : "0";
    if (value == 0 || e + d < 0)
        return zero;
    const int n = std::min(e + d, p);
    std::string kept = figures.substr(0, n);
    if (n < 18 && figures[n] >= '5') {
        int i = n - 1;
        while (i >= 0 && kept[i] == '9')
            kept[i--] = '0';
        if (i >= 0) {
            ++kept[i];
        } else {
            kept = "1";
            ++e;
        }
    }
    while (!kept.empty() && kept.back() == '0')
        kept.pop_back();
    if (kept.empty())
        return zero;
    std::string text = std::signbit(value) ? "-" : "";
    if (e > p) {
        text += kept[0];
        if (kept.size() > 1)
            text += "," + kept.substr(1);
        std::string exponent = std::to_string(e - 1);
        const size_t width = d <= 4 ? static_cast<size_t>(d) : 1;
        if (exponent.size() < width)
            exponent.insert(0, width - exponent.size(), '0');
        return text + "E" + exponent;
    }
    std::string all = (e < 0 ? std::string(-e, '0') : "") + kept;
    const int integerDigits = std::max(e, 0);
    if (all.size() < static_cast<size_t>(integerDigits + d))
        all.append(integerDigits + d - all.size(), '0');
    text += integerDigits == 0 ? "0" : all.substr(0, integerDigits);
    if (d > 0)
        text += "," + all.substr(integerDigits, d);
    return text;
}

long double RandomFinite(std::mt19937_64 &random) {
    // Every finite encoding: random significand (integer bit set unless subnormal) and exponent,
    // weighted towards the amounts the program shows.
    long double value;
    switch (random() % 4) {
    case 0: {
        unsigned char bytes[10];
        const uint64_t significand = random();
        const auto exponent = static_cast<uint16_t>(random() % 0x7FFF);
        std::memcpy(bytes, &significand, 8);
        std::memcpy(bytes + 8, &exponent, 2);
        bytes[7] = exponent == 0 ? static_cast<unsigned char>(bytes[7] & 0x7F)
                                 : static_cast<unsigned char>(bytes[7] | 0x80);
        bytes[9] = static_cast<unsigned char>(bytes[9] | (random() % 2 ? 0x80 : 0));
        std::memcpy(&value, bytes, 10);
        return value;
    }
    case 1:
        return static_cast<long double>(static_cast<int64_t>(random() % 2000000000000) -
                                        1000000000000) /
               100;
    case 2:
        return std::ldexp(static_cast<long double>(random()),
                          static_cast<int>(random() % 200) - 130);
    default:
        return static_cast<long double>(random() % 100000000) / 3;
    }
}

TEST(AmountTextProperty, MatchesTheReferenceOnRandomValues) {
    std::mt19937_64 random(20240601);
    SetDecimalSeparator(u',');
    for (int i = 0; i < 300000; ++i) {
        const long double value = RandomFinite(random);
        const int digits = static_cast<int>(random() % 22);
        const int decimals = static_cast<int>(random() % 22);
        const std::string expected = Reference(value, digits, decimals);
        ASSERT_EQ(Ascii(FloatToText(value, digits, decimals)), expected)
            << TTextCase{value, digits, decimals, ""};
    }
}

TEST(AmountTextProperty, NearTiesOfTheShownDigits) {
    // Values around k/100 and k + 1/2, where the two roundings decide the text.
    SetDecimalSeparator(u',');
    for (int64_t k = 0; k < 200000; ++k) {
        const long double centre = static_cast<long double>(k) / 200;
        for (long double value :
             {centre, std::nextafter(centre, 0.0L), std::nextafter(centre, 1e30L), -centre}) {
            ASSERT_EQ(Ascii(FloatToText(value, 16, 2)), Reference(value, 16, 2))
                << TTextCase{value, 16, 2, ""};
            ASSERT_EQ(Ascii(FloatToText(value * 1e12L, 16, 2)), Reference(value * 1e12L, 16, 2))
                << TTextCase{value * 1e12L, 16, 2, ""};
        }
    }
}

// The haléře of an amount are those of its text with two decimals read as crowns: the same two
// roundings, first to 18 significant digits and then to the second decimal, halves away from
// zero.
TEST(AmountToHaler, GivesWhatTheTwoDecimalTextShows) {
    SetDecimalSeparator(u',');
    const auto textHaler = [](long double value) {
        return ReadHaler(Ascii(FloatToText(value, 18, 2)));
    };
    std::vector<long double> values{0.0L,
                                    -0.0L,
                                    1.005L,
                                    1.005,
                                    0.005L,
                                    -0.005L,
                                    0.0049999999999999999L,
                                    -1.015L,
                                    2.675,
                                    1234567.125L,
                                    999999999.995L,
                                    1e9L,
                                    -1e9L,
                                    1e14L + 0.125L,
                                    92233720368547757.0L,
                                    92233720368547757.99L,
                                    92233720368547758.0L,
                                    -92233720368547758.0L,
                                    1e17L,
                                    1e18L,
                                    Max,
                                    -Max,
                                    MinNormal,
                                    MinSubnormal,
                                    -MinSubnormal,
                                    std::numeric_limits<long double>::infinity(),
                                    -std::numeric_limits<long double>::infinity(),
                                    std::numeric_limits<long double>::quiet_NaN()};
    // Ties at the second decimal and, scaled, at the 18th digit, and their neighbours.
    for (int64_t k = 0; k < 20000; ++k) {
        const long double centre = static_cast<long double>(2 * k + 1) / 200;
        for (const long double tie : {centre, centre * 1e12L, centre * 1e15L})
            values.insert(values.end(),
                          {tie, std::nextafter(tie, 0.0L), std::nextafter(tie, 1e30L), -tie});
    }
    std::mt19937_64 random(1005);
    for (int i = 0; i < 200000; ++i)
        values.push_back(RandomFinite(random));
    for (const long double value : values)
        ASSERT_EQ(AmountToHaler(value), textHaler(value)) << TTextCase{value, 18, 2, ""};
    EXPECT_EQ(AmountToHaler(1.005L), 101);
    EXPECT_EQ(AmountToHaler(-0.005L), -1);
    EXPECT_EQ(AmountToHaler(-0.0L), 0);
}

// Back from haléře: the amount of every number of haléře within the engine's bounds, the window's
// Amount for it, gives them again.
TEST(AmountToHaler, GivesBackTheHalerOfTheirAmount) {
    SetDecimalSeparator(u',');
    constexpr int64_t bound = 100'000'000'000; // 1 000 000 000 Kč
    std::vector<int64_t> amounts{0, 1, 5, 50, 99, 100, 101, bound - 1, bound, -1, -50, -bound};
    std::mt19937_64 random(100);
    for (int i = 0; i < 200000; ++i)
        amounts.push_back(std::uniform_int_distribution<int64_t>(-bound, bound)(random));
    for (const int64_t haler : amounts) {
        const long double value = static_cast<long double>(haler) / 100;
        ASSERT_EQ(AmountToHaler(value), haler);
        ASSERT_EQ(ReadHaler(Ascii(FloatToText(value, 18, 2))), haler);
    }
}

struct TIntegerCase {
    int64_t Value;
    const char *Expected;
};

class IntegerText : public ::testing::TestWithParam<TIntegerCase> {};

TEST_P(IntegerText, WritesDecimalDigits) {
    EXPECT_EQ(Ascii(IntegerToText(GetParam().Value)), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, IntegerText,
    ::testing::Values(TIntegerCase{0, "0"}, TIntegerCase{7, "7"}, TIntegerCase{-1, "-1"},
                      TIntegerCase{3126, "3126"}, TIntegerCase{-1234567890, "-1234567890"},
                      TIntegerCase{std::numeric_limits<int64_t>::max(), "9223372036854775807"},
                      TIntegerCase{std::numeric_limits<int64_t>::min(), "-9223372036854775808"}));

TEST(IntegerText, FollowsTheRoundingOfIntegerMode) {
    EXPECT_EQ(Ascii(IntegerToText(RoundToInt64(2.5L))), "2");
    EXPECT_EQ(Ascii(IntegerToText(RoundToInt64(3.5L))), "4");
    EXPECT_EQ(Ascii(IntegerToText(RoundToInt64(-2.5L))), "-2");
    EXPECT_EQ(Ascii(IntegerToText(RoundToInt64(2.4L))), "2");
}

} // namespace
