// Amounts as a Czech reader sees them: digit groups, the decimal comma, the currency, and "≈"
// where an unrounded amount is not a whole number of haléře.
#include "CzechAmount.h"

#include <gtest/gtest.h>

namespace {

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

} // namespace
