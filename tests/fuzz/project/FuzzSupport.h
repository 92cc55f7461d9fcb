// What the fuzz targets share: turning fuzzer bytes into UTF-16 text and glibc's strtold as the
// reference for an accepted amount text.
#pragma once

#include "Conversions.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

/// The first byte picks the decimal separator; with its high bit the rest is taken as UTF-16
/// units, otherwise byte by byte, which reaches the interesting ASCII texts far sooner.
inline std::u16string FuzzText(const uint8_t *data, size_t size, char16_t &separator) {
    static const char16_t separators[] = {u',', u'.', u'\u066B', u'\u00B7'};
    separator = size > 0 ? separators[data[0] & 3] : u',';
    std::u16string text;
    if (size > 0 && (data[0] & 0x80) != 0) {
        for (size_t i = 1; i + 1 < size; i += 2)
            text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    } else {
        for (size_t i = 1; i < size; ++i)
            text += static_cast<char16_t>(data[i]);
    }
    return text;
}

/// The accepted text rewritten for strtold: no spaces, '.' as separator, a digit on an empty
/// side of the separator, a digit after an exponent mark without one.
inline std::string GlibcForm(std::u16string_view text, char16_t separator) {
    std::string result;
    for (char16_t c : text) {
        if (c == u' ')
            continue;
        result += c == separator ? '.' : static_cast<char>(c);
    }
    const size_t mark = result.find_first_of("eE");
    std::string mantissa = result.substr(0, mark);
    std::string exponent = mark == std::string::npos ? "" : result.substr(mark + 1);
    const size_t signs = !mantissa.empty() && (mantissa[0] == '+' || mantissa[0] == '-') ? 1 : 0;
    if (mantissa.size() == signs || mantissa[signs] == '.')
        mantissa.insert(signs, "0");
    if (exponent.empty() || exponent == "+" || exponent == "-")
        exponent += "0";
    return mantissa + "e" + exponent;
}

inline bool SameBits(long double a, long double b) {
    return std::memcmp(&a, &b, 10) == 0;
}
