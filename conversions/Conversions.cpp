// The regional decimal separator, the conversion error, whole numbers as text and the lenient
// reading of a count.
#include "Conversions.h"

#include "Digits.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

char16_t GDecimalSeparator = u',';

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD; // a lone surrogate has no UTF-8 form
        }
        if (code < 0x80) {
            result += static_cast<char>(code);
        } else if (code < 0x800) {
            result += static_cast<char>(0xC0 | (code >> 6));
            result += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            result += static_cast<char>(0xE0 | (code >> 12));
            result += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            result += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            result += static_cast<char>(0xF0 | (code >> 18));
            result += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            result += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            result += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return result;
}

int HexDigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

} // namespace

EConvertError::EConvertError(std::u16string_view text)
    : Exception("'" + Utf16ToUtf8(text) + "' is not a valid floating point value") {}

char16_t DecimalSeparator() {
    return GDecimalSeparator;
}

void SetDecimalSeparator(char16_t separator) {
    GDecimalSeparator = separator;
}

std::u16string IntegerToText(int64_t value) {
    // Works on the magnitude as unsigned, so that the most negative value needs no special case.
    const uint64_t magnitude =
        value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    char16_t buffer[21];
    char16_t *begin = WriteDigits(std::end(buffer), magnitude, 1);
    if (value < 0)
        *--begin = u'-';
    return std::u16string(begin, std::end(buffer));
}

int32_t TextToCount(std::u16string_view text) {
    constexpr uint64_t Limit = uint64_t{1} << 32; // anything above 32 bits saturates alike
    size_t i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' &&
               (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = HexDigitValue(text[i]);
        if (digit < 0 || digit >= base)
            break;
        magnitude =
            std::min(magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit), Limit);
    }
    constexpr auto Max = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    if (i == text.size() && negative)
        return magnitude > Max ? std::numeric_limits<int32_t>::min()
                               : -static_cast<int32_t>(magnitude);
    return static_cast<int32_t>(std::min(magnitude, Max));
}
