// Reading the text of a count field as a whole number, which never fails.
#include "ConversionsTestSupport.h"

#include <limits>

namespace {

struct TCountCase {
    const char16_t *Text;
    int32_t Expected;
};

std::ostream &operator<<(std::ostream &out, const TCountCase &c) {
    return out << '"' << Ascii(c.Text) << '"';
}

class Count : public ::testing::TestWithParam<TCountCase> {};

TEST_P(Count, ReadsTheWholeNumber) {
    EXPECT_EQ(TextToCount(GetParam().Text), GetParam().Expected);
}

constexpr int32_t Max = std::numeric_limits<int32_t>::max();
constexpr int32_t Min = std::numeric_limits<int32_t>::min();

INSTANTIATE_TEST_SUITE_P(Decimal, Count,
                         ::testing::Values(TCountCase{u"", 0}, TCountCase{u"0", 0},
                                           TCountCase{u"2", 2}, TCountCase{u"99", 99},
                                           TCountCase{u"  12", 12}, TCountCase{u"+7", 7},
                                           TCountCase{u"-7", -7}, TCountCase{u"00012", 12},
                                           TCountCase{u"   ", 0}, TCountCase{u"-", 0},
                                           TCountCase{u"+", 0}, TCountCase{u" -0", 0}));

INSTANTIATE_TEST_SUITE_P(Hexadecimal, Count,
                         ::testing::Values(TCountCase{u"$1F", 31}, TCountCase{u"x1f", 31},
                                           TCountCase{u"X10", 16}, TCountCase{u"0x10", 16},
                                           TCountCase{u"0X1a", 26}, TCountCase{u"-$10", -16},
                                           TCountCase{u" +0xFf", 255}, TCountCase{u"$", 0},
                                           TCountCase{u"0x", 0}, TCountCase{u"-0x", 0},
                                           TCountCase{u"$7FFFFFFF", Max}));

INSTANTIATE_TEST_SUITE_P(
    StopsEarly, Count,
    ::testing::Values(TCountCase{u"12a", 12}, TCountCase{u"-12a", 12}, TCountCase{u"-12 ", 12},
                      TCountCase{u"1 2", 1}, TCountCase{u"a", 0}, TCountCase{u"-a", 0},
                      TCountCase{u"1e3", 1}, TCountCase{u"1,5", 1}, TCountCase{u"$1g", 1},
                      TCountCase{u"-$1g", 1}, TCountCase{u"0x-1", 0}, TCountCase{u"00x1", 0},
                      TCountCase{u"+-1", 0}, TCountCase{u"$$1", 0}, TCountCase{u"\t5", 0},
                      TCountCase{u"\u00A05", 0}, TCountCase{u"\u0661\u0662", 0},
                      TCountCase{u"1\u0662", 1}, TCountCase{u"\uFF11", 0}));

TEST(CountEmbedded, StopsAtNul) {
    EXPECT_EQ(TextToCount(std::u16string_view(u"-5\0"
                                              u"1",
                                              4)),
              5);
}

INSTANTIATE_TEST_SUITE_P(
    Saturation, Count,
    ::testing::Values(TCountCase{u"2147483647", Max}, TCountCase{u"2147483648", Max},
                      TCountCase{u"-2147483647", -Max}, TCountCase{u"-2147483648", Min},
                      TCountCase{u"-2147483649", Min}, TCountCase{u"4294967296", Max},
                      TCountCase{u"99999999999999999999999999", Max},
                      TCountCase{u"-99999999999999999999999999", Min},
                      TCountCase{u"-99999999999999999999999999x", Max},
                      TCountCase{u"$FFFFFFFF", Max}, TCountCase{u"-$80000000", Min},
                      TCountCase{u"-$80000001", Min}, TCountCase{u"$FFFFFFFFFFFFFFFFFFFF", Max}));

} // namespace
