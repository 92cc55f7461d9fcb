// Reading a text as an Amount: the grammar, the failures with their message, and exact rounding
// checked against glibc's strtold, which is correctly rounded for the extended format.
#include "ConversionsTestSupport.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>

namespace {

// The literals in Expected are rounded to long double by the compiler, so a case passes when the
// text gives the very value that literal has.
struct TReadCase {
    const char16_t *Text;
    long double Expected;
};

// GoogleTest prints a parameter through this operator when a case fails; without it the report
// would show the bytes of the struct.
std::ostream &operator<<(std::ostream &out, const TReadCase &c) {
    return out << '"' << Ascii(c.Text) << '"';
}

class ReadsWithComma : public ::testing::TestWithParam<TReadCase> {};

// The separator is global state that other tests change, so it is set before the read. The result
// goes through SameBits because == would accept -0.0 for 0.0, and several cases turn on the sign
// of zero.
TEST_P(ReadsWithComma, GivesTheNumber) {
    SetDecimalSeparator(u',');
    const long double value = TextToAmount(GetParam().Text);
    EXPECT_TRUE(SameBits(value, GetParam().Expected)) << value;
}

INSTANTIATE_TEST_SUITE_P(FieldExamples, ReadsWithComma,
                         ::testing::Values(TReadCase{u" 12,5 ", 12.5L}, TReadCase{u",", 0.0L},
                                           TReadCase{u",5", 0.5L}, TReadCase{u"5,", 5.0L},
                                           TReadCase{u"1e3", 1000.0L}, TReadCase{u"+7", 7.0L},
                                           TReadCase{u"3126,00", 3126.0L},
                                           TReadCase{u"12,57", 12.57L}));

// An exponent mark with no digits after it counts as exponent 0, so "1e+" is 1. A zero mantissa
// stays zero whatever the exponent, and a value too small to hold becomes a zero that keeps its
// sign. The last case is 2^64 + 1: values there lie 2 apart, so it is a tie between 2^64 and 2^64
// + 2 and goes to the even one, 2^64.
INSTANTIATE_TEST_SUITE_P(
    Grammar, ReadsWithComma,
    ::testing::Values(TReadCase{u"1E", 1.0L}, TReadCase{u"1e+", 1.0L}, TReadCase{u"1e-", 1.0L},
                      TReadCase{u"1e-2", 0.01L}, TReadCase{u"1E+2", 100.0L},
                      TReadCase{u"   -3,25E+2   ", -325.0L}, TReadCase{u",E5", 0.0L},
                      TReadCase{u",5e1", 5.0L}, TReadCase{u"-,5", -0.5L},
                      TReadCase{u"0000012,5000000", 12.5L}, TReadCase{u"-0", -0.0L},
                      TReadCase{u"-0,000e99", -0.0L}, TReadCase{u"+0", 0.0L},
                      TReadCase{u"1e0000000000000000000000003", 1000.0L},
                      TReadCase{u"0e999999999", 0.0L}, TReadCase{u"1e-999999999", 0.0L},
                      TReadCase{u"-1e-999999999", -0.0L}, TReadCase{u"1e-5000", 0.0L},
                      TReadCase{u"12345,67", 12345.67L}, TReadCase{u"0,1", 0.1L},
                      TReadCase{u"9223372036854775807", 9223372036854775807.0L},
                      TReadCase{u"18446744073709551617", 0x1p64L}));

// The smallest denormal is about 3.645e-4951, so half of it is about 1.823e-4951. Thus 2e-4951
// rounds up to the denormal, while 1.8e-4951 rounds down to zero and keeps its sign.
INSTANTIATE_TEST_SUITE_P(
    RangeLimits, ReadsWithComma,
    ::testing::Values(
        TReadCase{u"1,18973149535723176502e4932", std::numeric_limits<long double>::max()},
        TReadCase{u"-1,18973149535723176502e4932", -std::numeric_limits<long double>::max()},
        TReadCase{u"3,3621031431120935063e-4932", std::numeric_limits<long double>::min()},
        TReadCase{u"3,6451995318824746025e-4951", std::numeric_limits<long double>::denorm_min()},
        TReadCase{u"2e-4951", std::numeric_limits<long double>::denorm_min()},
        TReadCase{u"1,8e-4951", 0.0L}, TReadCase{u"-1,8e-4951", -0.0L}));

// The separator belongs to the case because it can decide the failure: "1,5" is a number under the
// comma and an error under the point.
struct TFailCase {
    const char16_t *Text;
    char16_t Separator;
};

std::ostream &operator<<(std::ostream &out, const TFailCase &c) {
    return out << '"' << Ascii(c.Text) << '"';
}

class FailsToRead : public ::testing::TestWithParam<TFailCase> {};

// EXPECT_THROW records a mismatch and goes on, so the comma is put back even when a case fails,
// and later tests find it in place.
TEST_P(FailsToRead, RaisesTheConversionError) {
    SetDecimalSeparator(GetParam().Separator);
    EXPECT_THROW(TextToAmount(GetParam().Text), EConvertError);
    SetDecimalSeparator(u',');
}

// Blanks other than the plain space are refused at the ends, and so are digits outside ASCII. "E5"
// fails for want of a mantissa, although ",E5" reads as 0, since a lone separator is mantissa
// enough. The last four are well formed but too large: the largest value is about 1.19e4932, so
// even -2e4932 must raise rather than give an infinity.
INSTANTIATE_TEST_SUITE_P(
    Texts, FailsToRead,
    ::testing::Values(TFailCase{u"", u','}, TFailCase{u"-", u','}, TFailCase{u"+", u','},
                      TFailCase{u"   ", u','}, TFailCase{u"1.5", u','}, TFailCase{u"1,5", u'.'},
                      TFailCase{u"1,5,", u','}, TFailCase{u"12 5", u','}, TFailCase{u"\t1", u','},
                      TFailCase{u"1\t", u','}, TFailCase{u"1\u00A0", u','}, TFailCase{u"E5", u','},
                      TFailCase{u"e", u','}, TFailCase{u"--1", u','}, TFailCase{u"+-1", u','},
                      TFailCase{u"1e--1", u','}, TFailCase{u"1e1,5", u','},
                      TFailCase{u"0x10", u','}, TFailCase{u"1 e5", u','}, TFailCase{u"INF", u','},
                      TFailCase{u"nan", u','}, TFailCase{u"\u0661\u0662", u','},
                      TFailCase{u"\uFF11", u','}, TFailCase{u"1\u0660", u','},
                      TFailCase{u"1e4933", u','}, TFailCase{u"-2e4932", u','},
                      TFailCase{u"1e999999999", u','},
                      TFailCase{u"1,2e99999999999999999999", u','}));

TEST(FailsToReadEmbedded, NulIsNotASpace) {
    SetDecimalSeparator(u',');
    // The length is passed because a view made from the bare pointer would end at the NUL and read
    // a valid "1". The literal is split because "\01" in one piece would be a single octal escape.
    EXPECT_THROW(TextToAmount(std::u16string_view(u"1\0"
                                                  u"1",
                                                  3)),
                 EConvertError);
    EXPECT_THROW(TextToAmount(std::u16string_view(u"1\0", 2)), EConvertError);
}

TEST(ConversionError, QuotesTheWholeTextInUtf8) {
    // The last case holds two unpaired surrogates, and each comes out as the bytes EF BF BD, the
    // replacement character. The literals are split before "b" because b is a hex digit and would
    // otherwise be taken into the \x escape.
    const std::pair<const char16_t *, const char *> cases[] = {
        {u"", "'' is not a valid floating point value"},
        {u"abc", "'abc' is not a valid floating point value"},
        {u"12,5 K\u010D", "'12,5 K\xC4\x8D' is not a valid floating point value"},
        {u"\u20AC\U0001F600", "'\xE2\x82\xAC\xF0\x9F\x98\x80' is not a valid floating point value"},
        {u"a\xD800"
         u"b\xDC00",
         "'a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD' is not a valid floating point value"},
    };
    SetDecimalSeparator(u',');
    for (const auto &[text, message] : cases) {
        try {
            TextToAmount(text);
            // Reached when no exception came, so that a text read without error cannot pass
            // unnoticed.
            ADD_FAILURE() << message;
        } catch (const Exception &error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
}

TEST(ConversionError, KeepsAPastedNulInTheWholeMessage) {
    SetDecimalSeparator(u',');
    try {
        TextToAmount(std::u16string_view(u"1\0"
                                         u"2",
                                         3));
        ADD_FAILURE() << "a NUL read as a number";
    } catch (const Exception &error) {
        // Message() is compared instead of what(), which as a C string would seem to end at the
        // NUL. The length is 41: five characters for the quoted text with its quotes, and 36 for
        // the rest.
        EXPECT_EQ(error.Message(), std::string("'1\0"
                                               "2' is not a valid floating point value",
                                               41));
        // A copy must carry the whole text too; one rebuilt from the C string would be cut after
        // the first "1".
        const Exception copy = error;
        EXPECT_EQ(copy.Message(), error.Message());
    }
}

class ReadingSeparator : public TSeparatorTest {};

TEST_F(ReadingSeparator, FollowsTheRegionalSetting) {
    SetDecimalSeparator(u'.');
    EXPECT_EQ(TextToAmount(u"12.5"), 12.5L);
    EXPECT_EQ(TextToAmount(u"."), 0.0L);
    EXPECT_EQ(TextToAmount(u".5e1"), 5.0L);
    // A separator outside ASCII must work as well, and the comma is refused while it is in force.
    SetDecimalSeparator(u'\u066B');
    EXPECT_EQ(TextToAmount(u"12\u066B5"), 12.5L);
    EXPECT_THROW(TextToAmount(u"12,5"), EConvertError);
}

// This test reads the separator without setting it, so it depends on what ran before it in the
// same process: a test that sets another separator has to put the comma back.
TEST(ReadingSeparatorDefault, IsTheCommaBeforeRegionalSettingsAreRead) {
    EXPECT_EQ(DecimalSeparator(), u',');
}

/// Exact decimal arithmetic over digit strings, enough to spell the midpoints between adjacent
/// extended values, where the rounding has to choose.
struct TExactDecimal {
    std::string Digits; // no point; the value is Digits * 10^-Places
    int Places;
};

// Takes finite values that are not negative, since a minus sign would end up among the digits. The
// point is cut out and the places counted: 1.0 becomes "1" followed by 16500 zeros, with Places
// 16500.
TExactDecimal Exact(long double value) {
    // glibc prints binary fractions exactly; 16500 places hold every extended value.
    std::string buffer(30000, '\0');
    // The largest value has 4933 digits before the point, so with the point and 16500 places the
    // text takes 21434 characters and fits the buffer.
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.16500Lf", value);
    buffer.resize(static_cast<size_t>(length));
    const size_t point = buffer.find('.');
    return {buffer.substr(0, point) + buffer.substr(point + 1),
            static_cast<int>(buffer.size() - point - 1)};
}

// Adds from the last digit leftwards, as on paper, reading missing leading digits as 0. The result
// has one digit more than the longer operand to take the final carry, so "15" and "27" give "042".
// With unequal Places the digits would not line up.
TExactDecimal Sum(const TExactDecimal &a, const TExactDecimal &b) {
    // Both from Exact, so with the same number of places.
    std::string digits(std::max(a.Digits.size(), b.Digits.size()) + 1, '0');
    int carry = 0;
    for (size_t i = 0; i < digits.size(); ++i) {
        const int x = i < a.Digits.size() ? a.Digits[a.Digits.size() - 1 - i] - '0' : 0;
        const int y = i < b.Digits.size() ? b.Digits[b.Digits.size() - 1 - i] - '0' : 0;
        digits[digits.size() - 1 - i] = static_cast<char>('0' + (x + y + carry) % 10);
        carry = (x + y + carry) / 10;
    }
    return {digits, a.Places};
}

// Long division by 2, digit by digit. The appended zero takes the last remainder, so the result is
// exact with one more place: "15" with no places is divided as "150" and gives "075" with one
// place, 7.5.
TExactDecimal Half(const TExactDecimal &value) {
    std::string half;
    int rest = 0;
    for (char c : value.Digits + "0") {
        const int current = rest * 10 + (c - '0');
        half += static_cast<char>('0' + current / 2);
        rest = current % 2;
    }
    return {half, value.Places + 1};
}

// Digits must be at least Places long, or the insert position would wrap below zero. The suffix
// lands straight after the last fraction digit, so it can add further digits or an exponent.
std::u16string Spell(const TExactDecimal &value, const char *suffix, bool negative) {
    std::string text = value.Digits;
    text.insert(text.size() - static_cast<size_t>(value.Places), ",");
    return U16((negative ? "-" : "") + text + suffix);
}

// Swaps the comma for the point that strtold expects in the C locale, so both readers get the same
// number.
long double GlibcRead(const std::u16string &text) {
    std::string ascii = Ascii(text);
    for (char &c : ascii)
        if (c == ',')
            c = '.';
    return std::strtold(ascii.c_str(), nullptr);
}

// The lows cover zero, the denormals, the step from denormal to normal, ordinary sizes, and the
// last pair below the largest value. Zero comes first, so its midpoint is half the smallest
// denormal.
TEST(ReadingProperty, MidpointsRoundToEvenAndBeyondThemAway) {
    SetDecimalSeparator(u',');
    const long double lows[] = {std::numeric_limits<long double>::denorm_min() * 0,
                                std::numeric_limits<long double>::denorm_min(),
                                std::numeric_limits<long double>::denorm_min() * 12345,
                                std::nextafter(std::numeric_limits<long double>::min(), 0.0L),
                                std::numeric_limits<long double>::min(),
                                1.0L,
                                0.1L,
                                12345.67L,
                                0x1p63L,
                                1e300L,
                                1e-300L,
                                std::nextafter(std::numeric_limits<long double>::max(), 0.0L)};
    for (long double low : lows) {
        const long double high = std::nextafter(low, std::numeric_limits<long double>::infinity());
        const TExactDecimal middle = Half(Sum(Exact(low), Exact(high)));
        // The lowest bit of the stored value is the last bit of the significand. Of two neighbours
        // one has it clear, and a tie must go to that one: for 1.0 it is low, while for the
        // largest denormal, whose bits are all ones, it is high.
        const long double even = (std::bit_cast<unsigned __int128>(low) & 1) == 0 ? low : high;
        for (bool negative : {false, true}) {
            const long double sign = negative ? -1.0L : 1.0L;
            EXPECT_TRUE(SameBits(TextToAmount(Spell(middle, "", negative)), sign * even)) << low;
            // The extra digits put the number just above the midpoint, at a place some 16500
            // digits down, so it must go to high even where low is even. A reader that stopped
            // looking at digits early would still see a tie.
            EXPECT_TRUE(SameBits(TextToAmount(Spell(middle, "0000001", negative)), sign * high))
                << low;
            EXPECT_TRUE(SameBits(TextToAmount(Spell(middle, "e0", negative)), sign * even)) << low;
        }
    }
}

TEST(ReadingProperty, OverflowStartsAtTheMidpointPastTheLargestValue) {
    SetDecimalSeparator(u',');
    const long double max = std::numeric_limits<long double>::max();
    // The spacing at the top of the range is 2^16320.
    const TExactDecimal threshold = Sum(Exact(max), Exact(std::ldexp(1.0L, 16319)));
    // A quarter of the spacing above the largest value, so it still rounds back to it. The
    // threshold is half the spacing above, a tie whose even neighbour would be 2^16384, which the
    // format cannot hold.
    const TExactDecimal below = Sum(Exact(max), Exact(std::ldexp(1.0L, 16318)));
    for (bool negative : {false, true}) {
        EXPECT_THROW(TextToAmount(Spell(threshold, "", negative)), EConvertError);
        EXPECT_THROW(TextToAmount(Spell(threshold, "0001", negative)), EConvertError);
        EXPECT_TRUE(SameBits(TextToAmount(Spell(below, "", negative)), negative ? -max : max));
    }
}

// One number in two spellings: Ours uses the optional parts of the grammar, Glibc is a plain form
// for strtold.
struct TRandomNumber {
    std::u16string Ours;
    std::string Glibc;
};

TRandomNumber RandomNumber(std::mt19937_64 &random) {
    // About three digits in ten are drawn from 0 and 9 alone, which makes runs of them, and so
    // long carries and near ties, more frequent.
    auto digits = [&](size_t count) {
        std::string text;
        for (size_t i = 0; i < count; ++i)
            text +=
                static_cast<char>('0' + (random() % 10 < 3 ? (random() % 2) * 9 : random() % 10));
        return text;
    };
    const bool negative = random() % 2;
    // One time in four the part may reach 59 digits, far more than the 64-bit significand can
    // hold, so that rounding is put to work. Otherwise it is short and may be empty.
    const std::string integer = digits(random() % 4 == 0 ? random() % 60 : random() % 8);
    const std::string fraction = digits(random() % 4 == 0 ? random() % 60 : random() % 6);
    const bool separator = !fraction.empty() || random() % 2;
    int exponent = 0;
    // The exponents are spread over -5000 to 5000, kept within 30 of zero, gathered near the two
    // ends of the range (4880 to 5079 and -5000 to -4801), or left at 0.
    switch (random() % 4) {
    case 0:
        exponent = static_cast<int>(random() % 10001) - 5000;
        break;
    case 1:
        exponent = static_cast<int>(random() % 61) - 30;
        break;
    case 2:
        exponent = static_cast<int>(random() % 200) + (random() % 2 ? 4880 : -5000);
        break;
    default:
        break;
    }
    std::string mantissa = integer;
    // With neither digits nor separator the text would be empty and refused, so it gets a "0". A
    // lone separator stays as it is, being a valid zero, and the glibc spelling then gets the "0"
    // instead.
    if (integer.empty() && !separator)
        mantissa = "0";
    const std::string glibc = (negative ? "-" : "") + (mantissa.empty() ? "0" : mantissa) + "." +
                              fraction + "e" + std::to_string(exponent);
    std::string ours = std::string(random() % 3, ' ') +
                       (negative       ? "-"
                        : random() % 2 ? "+"
                                       : "") +
                       mantissa + (separator ? "," : "") + fraction;
    // An exponent other than 0 has to be written or the two spellings would differ; a zero
    // exponent is written about half the time.
    if (exponent != 0 || random() % 2)
        ours += (random() % 2 ? "e" : "E") + std::to_string(exponent);
    ours += std::string(random() % 3, ' ');
    return {U16(ours), glibc};
}

TEST(ReadingProperty, MatchesStrtoldOnRandomNumbers) {
    // The fixed seed gives the same numbers on each run, so a failure can be repeated.
    std::mt19937_64 random(77);
    SetDecimalSeparator(u',');
    for (int i = 0; i < 200000; ++i) {
        const TRandomNumber number = RandomNumber(random);
        errno = 0;
        const long double expected = std::strtold(number.Glibc.c_str(), nullptr);
        // strtold answers overflow with an infinity, where TextToAmount has to raise. Underflow
        // needs no branch, as both give a value that can be compared with its sign.
        if (std::isinf(expected)) {
            EXPECT_THROW(TextToAmount(number.Ours), EConvertError) << number.Glibc;
            continue;
        }
        long double value = 0;
        ASSERT_NO_THROW(value = TextToAmount(number.Ours)) << number.Glibc;
        ASSERT_TRUE(SameBits(value, expected)) << number.Glibc;
    }
}

TEST(ReadingProperty, ShownTextsReadBackAsTheValueShown) {
    // What the field writes it must read again, to the nearest value of the decimal shown.
    std::mt19937_64 random(5);
    SetDecimalSeparator(u',');
    for (int i = 0; i < 200000; ++i) {
        unsigned char bytes[10];
        // The extended format stores the leading bit of the significand, and it must be set for a
        // normal number; with a nonzero exponent and that bit clear the pattern would be invalid.
        const uint64_t significand = random() | (uint64_t{1} << 63);
        // Half the exponents lie within about 80 of the bias 16383, giving everyday sizes. The
        // others run from 0 to 0x7FFE, as 0x7FFF would mean infinity or NaN. Bit 15 is the sign.
        const auto exponent =
            static_cast<uint16_t>((random() % 2 ? 16383 - 80 + random() % 160 : random() % 0x7FFF) |
                                  (random() % 2 ? 0x8000 : 0));
        // Little-endian layout of the extended format: eight bytes of significand, then two with
        // exponent and sign.
        std::memcpy(bytes, &significand, 8);
        std::memcpy(bytes + 8, &exponent, 2);
        long double value;
        std::memcpy(&value, bytes, 10);
        const int digits = static_cast<int>(random() % 20);
        const int decimals = static_cast<int>(random() % 20);
        const std::u16string text = FloatToText(value, digits, decimals);
        const long double read = TextToAmount(text);
        // A zero passes with either sign here, unlike in the other properties.
        ASSERT_TRUE(SameBits(read, GlibcRead(text)) || (read == 0 && GlibcRead(text) == 0))
            << Ascii(text);
        // Formatting the value read back with the same settings must give the same text, so
        // showing and reading a field again does not change it.
        ASSERT_EQ(FloatToText(read, digits, decimals), text) << Ascii(text);
    }
}

TEST(ReadingLongTexts, HugeExponentsAndMillionsOfDigits) {
    SetDecimalSeparator(u',');
    const std::u16string tenThousandDigits(10000, u'9');
    // Leading zeros in the exponent must not count towards its size: this one is just 1.
    EXPECT_EQ(TextToAmount(u"1e" + std::u16string(9999, u'0') + u"1"), 10.0L);
    EXPECT_THROW(TextToAmount(u"1e" + tenThousandDigits), EConvertError);
    EXPECT_TRUE(SameBits(TextToAmount(u"-1e-" + tenThousandDigits), -0.0L));

    const std::u16string million(1000000, u'1');
    // The exponent moves the separator in front of the million digits, so this and the next text
    // are the same number, 0.111..., and must give the same bits.
    EXPECT_TRUE(SameBits(TextToAmount(million + u"e-1000000"), GlibcRead(u"0," + million)));
    EXPECT_TRUE(SameBits(TextToAmount(u"," + million), GlibcRead(u"0," + million)));
    EXPECT_TRUE(SameBits(TextToAmount(u"1" + std::u16string(1000000, u'0') + u"e-1000000"), 1.0L));
    // A million zeros and a 1 after the separator make 10^-1000001, which the exponent brings back
    // to 0.1. Mantissa and exponent are each far out of range alone, so the limits can be judged
    // only on the two together.
    EXPECT_TRUE(SameBits(TextToAmount(u"0," + std::u16string(1000000, u'0') + u"1e1000000"), 0.1L));
    EXPECT_THROW(TextToAmount(million), EConvertError);
    EXPECT_EQ(TextToAmount(std::u16string(1000000, u' ') + u"7" + std::u16string(1000000, u' ')),
              7.0L);
    // A tie broken only by the last of a million digits.
    const std::u16string tie = u"18446744073709551617" + std::u16string(1000000, u'0');
    // Scaled back, this is 2^64 + 1, still an exact tie, and goes to the even 2^64. In the next
    // line the final 1 lifts it above the tie, so the result is the next value up, 2^64 + 2.
    EXPECT_EQ(TextToAmount(tie + u"e-1000000"), 0x1p64L);
    EXPECT_EQ(TextToAmount(tie + u"1e-1000001"), 0x1p64L + 2);
}

} // namespace
