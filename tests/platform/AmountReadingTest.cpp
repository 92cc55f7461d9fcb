/*
 * Expects 12.5 with two decimals as "12,50", comma included.
 */
#include "Conversions.h"
#include <gtest/gtest.h>
TEST(X, Z) { EXPECT_EQ(FloatToText(12.5L, 16, 2), u"12,50"); }
