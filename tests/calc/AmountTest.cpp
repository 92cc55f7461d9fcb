// Whole-number conversions of Amounts and the floating-point guard.
#include "Amount.h"
#include "FloatEnvironment.h"
#include "FloatErrors.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <limits>

namespace {

struct WholeCase {
    Amount value;
    int64_t rounded;
    int64_t truncated;
};

const WholeCase WholeCases[] = {
    {2.5L, 2, 2},
    {3.5L, 4, 3},
    {-0.5L, 0, 0},
    {-2.5L, -2, -2},
    {2.7L, 3, 2},
    {-2.7L, -3, -2},
    {0.49999999999999999997L, 0, 0},
    {0x1p63L - 1.0L, INT64_MAX, INT64_MAX},
    {0x1p63L - 1.5L, INT64_MAX - 1, INT64_MAX - 1},
    {-0x1p63L, INT64_MIN, INT64_MIN},
};

TEST(AmountTest, RoundsHalvesToEvenAndTruncatesTowardZero) {
    for (const WholeCase &c : WholeCases) {
        EXPECT_EQ(RoundToInt64(c.value), c.rounded) << static_cast<double>(c.value);
        EXPECT_EQ(TruncToInt64(c.value), c.truncated) << static_cast<double>(c.value);
    }
}

TEST(AmountTest, ValuesOutsideTheInt64RangeRaiseInvalidOp) {
    const Amount outside[] = {0x1p63L,
                              0x1p63L - 0.5L,
                              -0x1p63L - 1.0L,
                              1e30L,
                              -1e4000L,
                              std::numeric_limits<Amount>::infinity(),
                              std::numeric_limits<Amount>::quiet_NaN()};
    for (Amount value : outside) {
        EXPECT_THROW(RoundToInt64(value), EInvalidOp) << static_cast<double>(value);
    }
    EXPECT_THROW(TruncToInt64(0x1p63L), EInvalidOp);
    EXPECT_THROW(TruncToInt64(-0x1p63L - 1.0L), EInvalidOp);
    EXPECT_THROW(TruncToInt64(std::numeric_limits<Amount>::quiet_NaN()), EInvalidOp);
    EXPECT_EQ(TruncToInt64(0x1p63L - 0.5L), INT64_MAX);
}

TEST(AmountTest, OnlyFiniteResultsPassTheCheck) {
    using Limits = std::numeric_limits<Amount>;
    for (Amount value :
         {Amount(0), -Amount(0), Limits::max(), -Limits::max(), Limits::denorm_min(), Amount(3126)})
        EXPECT_NO_THROW(CheckFinite(value)) << static_cast<double>(value);
    EXPECT_THROW(CheckFinite(Limits::infinity()), EOverflow);
    EXPECT_THROW(CheckFinite(-Limits::infinity()), EOverflow);
    EXPECT_THROW(CheckFinite(Limits::quiet_NaN()), EInvalidOp);
    EXPECT_THROW(CheckFinite(-Limits::quiet_NaN()), EInvalidOp);
}

TEST(AmountTest, EnvironmentRestoresExtendedPrecisionAndRoundingToNearest) {
    uint16_t control;
    asm volatile("fnstcw %0" : "=m"(control));
    const uint16_t doublePrecision = static_cast<uint16_t>((control & ~0x0300) | 0x0200);
    asm volatile("fldcw %0" : : "m"(doublePrecision));
    std::fesetround(FE_UPWARD);

    InitFloatEnvironment();

    volatile Amount one = 1;
    volatile Amount lastBit = 0x1p-63L;
    EXPECT_NE(one + lastBit, one);
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

} // namespace
