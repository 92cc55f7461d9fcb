// The decimal separator taken from the system locale. CTest runs this under different LANG
// settings and names the separator that each must give in PRADOLIN_EXPECTED_SEPARATOR.
#include "RegionalSettings.h"
#include "ConversionsTestSupport.h"

#include <cstdlib>

namespace {

TEST(RegionalSettings, TakesTheSystemDecimalSeparator) {
    const char *expected = std::getenv("PRADOLIN_EXPECTED_SEPARATOR");
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(DecimalSeparator(), u',');
    ReadRegionalSettings();
    EXPECT_EQ(DecimalSeparator(), static_cast<char16_t>(expected[0]));
    EXPECT_EQ(Ascii(FloatToText(12.5L, 16, 2)), std::string("12") + expected[0] + "50");
}

} // namespace
