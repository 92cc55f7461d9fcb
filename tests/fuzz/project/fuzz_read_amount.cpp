// Reading an amount: any text either gives the value that strtold gives for it, bit for bit, or
// raises EConvertError; no other outcome.
#include "FuzzSupport.h"

#include <cmath>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    char16_t separator;
    const std::u16string text = FuzzText(data, size, separator);
    SetDecimalSeparator(separator);
    long double value;
    try {
        value = TextToAmount(text);
    } catch (const EConvertError &) {
        return 0;
    }
    const std::string glibc = GlibcForm(text, separator);
    char *end = nullptr;
    const long double expected = std::strtold(glibc.c_str(), &end);
    if (*end != '\0' || !std::isfinite(value) || !SameBits(value, expected)) {
        std::fprintf(stderr, "read %.21Lg, strtold of \"%s\" gives %.21Lg\n", value, glibc.c_str(),
                     expected);
        std::abort();
    }
    return 0;
}
