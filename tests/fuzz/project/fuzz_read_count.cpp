// Reading a count: never fails, whatever the text, and a plain decimal count is its number.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    char16_t separator;
    const std::u16string text = FuzzText(data, size, separator);
    const int32_t count = TextToCount(text);
    // Spaces, a sign and up to nine decimal digits: strtol agrees.
    size_t i = text.find_first_not_of(u' ');
    if (i == std::u16string::npos) {
        if (count != 0)
            std::abort();
        return 0;
    }
    std::string plain;
    if (text[i] == u'+' || text[i] == u'-')
        plain += static_cast<char>(text[i++]);
    const size_t digitsBegin = i;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        plain += static_cast<char>(text[i]);
    if (i == text.size() && i > digitsBegin && i - digitsBegin <= 9 &&
        count != std::strtol(plain.c_str(), nullptr, 10))
        std::abort();
    return 0;
}
