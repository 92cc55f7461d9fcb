// Helpers shared by the conversion tests: readable UTF-8 in tables, glibc as the exact reference,
// and a separator fixture that restores the setting.
#pragma once

#include "Conversions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

inline std::u16string U16(std::string_view utf8) {
    // The tables hold ASCII, apart from a few characters spelled as \u escapes in u"" literals.
    return std::u16string(utf8.begin(), utf8.end());
}

inline std::string Ascii(std::u16string_view text) {
    std::string result;
    for (char16_t c : text)
        result += c < 128 ? static_cast<char>(c) : '?';
    return result;
}

inline bool SameBits(long double a, long double b) {
    return std::memcmp(&a, &b, 10) == 0;
}

/// Sets the decimal separator for one test and restores the previous one.
class TSeparatorTest : public ::testing::Test {
protected:
    void SetUp() override { FSaved = DecimalSeparator(); }
    void TearDown() override { SetDecimalSeparator(FSaved); }

private:
    char16_t FSaved = u',';
};
