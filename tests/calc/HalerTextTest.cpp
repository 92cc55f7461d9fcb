// The text forms of THaler: what is read, what is refused, and the written form.
#include "HalerText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

struct TReadCase {
    const char *Text;
    std::optional<THaler> Expected;
};

class ReadHalerTest : public testing::TestWithParam<TReadCase> {};

TEST_P(ReadHalerTest, ReadsExactlyOrRefuses) {
    EXPECT_EQ(ReadHaler(GetParam().Text), GetParam().Expected) << GetParam().Text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadHalerTest,
    testing::Values(TReadCase{"0", 0}, TReadCase{"1234", 123400}, TReadCase{"1234,5", 123450},
                    TReadCase{"1234.56", 123456}, TReadCase{"0,05", 5}, TReadCase{"-0.50", -50},
                    TReadCase{"-0", 0}, TReadCase{"007", 700}, TReadCase{"", std::nullopt},
                    TReadCase{"-", std::nullopt}, TReadCase{",5", std::nullopt},
                    TReadCase{"5,", std::nullopt}, TReadCase{"5.123", std::nullopt},
                    TReadCase{"5.1x", std::nullopt}, TReadCase{"1 000", std::nullopt},
                    TReadCase{" 5", std::nullopt}, TReadCase{"5 ", std::nullopt},
                    TReadCase{"+5", std::nullopt}, TReadCase{"1e3", std::nullopt},
                    TReadCase{"--5", std::nullopt}, TReadCase{"5,,0", std::nullopt},
                    TReadCase{"5.-1", std::nullopt}));

// The largest amount is 92233720368547757.99 Kč less the haléře that would pass the limit.
TEST(ReadHalerLimitTest, ReadsUpToTheLargestAmountAndRefusesBeyond) {
    EXPECT_EQ(ReadHaler("92233720368547757.99"), std::numeric_limits<THaler>::max() - 8);
    EXPECT_EQ(ReadHaler("-92233720368547757.99"), -(std::numeric_limits<THaler>::max() - 8));
    EXPECT_EQ(ReadHaler("92233720368547758"), std::nullopt);
    EXPECT_EQ(ReadHaler("99999999999999999999999"), std::nullopt);
}

TEST(HalerTextTest, WritesTwoDecimalsWithTheSeparatorGiven) {
    EXPECT_EQ(HalerText(0), "0.00");
    EXPECT_EQ(HalerText(5), "0.05");
    EXPECT_EQ(HalerText(-50), "-0.50");
    EXPECT_EQ(HalerText(123456), "1234.56");
    EXPECT_EQ(HalerText(123456, ','), "1234,56");
    EXPECT_EQ(HalerText(std::numeric_limits<THaler>::min()), "-92233720368547758.08");
    EXPECT_EQ(HalerText(std::numeric_limits<THaler>::max()), "92233720368547758.07");
}

// Every count of digits of crowns and both signs, against the digits that std::to_string gives.
TEST(HalerTextTest, WritesEveryLengthOfCrowns) {
    const auto expected = [](THaler amount) {
        const uint64_t magnitude = amount < 0 ? uint64_t{0} - static_cast<uint64_t>(amount)
                                              : static_cast<uint64_t>(amount);
        const uint64_t haler = magnitude % 100;
        return (amount < 0 ? "-" : "") + std::to_string(magnitude / 100) + "," +
               static_cast<char>('0' + haler / 10) + static_cast<char>('0' + haler % 10);
    };
    std::vector<THaler> amounts{std::numeric_limits<THaler>::min(),
                                std::numeric_limits<THaler>::max()};
    for (THaler power = 1; power <= std::numeric_limits<THaler>::max() / 10; power *= 10)
        for (const THaler near : {power - 1, power, power + 1, 7 * power + 3})
            amounts.insert(amounts.end(), {near, -near});
    for (const THaler amount : amounts) {
        char text[MaxHalerTextLength];
        EXPECT_EQ(std::string(text, WriteHaler(text, amount, ',')), expected(amount)) << amount;
        EXPECT_EQ(HalerText(amount, ','), expected(amount));
    }
}

TEST(HalerTextTest, WhatIsWrittenReadsBack) {
    for (THaler value : {THaler{0}, THaler{1}, THaler{-1}, THaler{99}, THaler{100}, THaler{-12345},
                         std::numeric_limits<THaler>::max() - 8}) {
        EXPECT_EQ(ReadHaler(HalerText(value)), value);
        EXPECT_EQ(ReadHaler(HalerText(value, ',')), value);
    }
}

} // namespace
