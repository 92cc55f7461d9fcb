// Writing an amount text: any extended encoding with any precision and decimals. What is written
// for a number reads back as the nearest value of the decimal shown (or fails only when that
// decimal lies beyond the extended range), and that value is written as the same text again.
#include "FuzzSupport.h"

#include <cmath>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 13)
        return 0;
    long double value = 0;
    std::memcpy(&value, data, 10);
    const int digits = static_cast<int8_t>(data[10]);
    const int decimals = static_cast<int8_t>(data[11]);
    const char16_t separator = (data[12] & 1) != 0 ? u'.' : u',';
    SetDecimalSeparator(separator);
    const std::u16string text = FloatToText(value, digits, decimals);
    if (text == u"INF" || text == u"-INF" || text == u"NAN") {
        if (std::isfinite(value))
            std::abort();
        return 0;
    }
    const std::string glibc = GlibcForm(text, separator);
    const long double expected = std::strtold(glibc.c_str(), nullptr);
    long double read;
    try {
        read = TextToAmount(text);
    } catch (const EConvertError &) {
        if (std::isinf(expected))
            return 0;
        std::fprintf(stderr, "\"%s\" does not read back\n", glibc.c_str());
        std::abort();
    }
    // A zero shown reads as +0 whatever the value's sign, since zero is written without one.
    const bool sameValue = SameBits(read, expected) || (read == 0 && expected == 0);
    if (!sameValue || FloatToText(read, digits, decimals) != text) {
        std::fprintf(stderr, "\"%s\" reads back as %.21Lg\n", glibc.c_str(), read);
        std::abort();
    }
    return 0;
}
