// Crowns with two decimals to and from THaler, digit by digit, so that no value passes through
// floating point and none wraps.
#include "HalerText.h"

#include <cstring>

namespace {

constexpr bool IsDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<THaler> ReadHaler(std::string_view text) noexcept {
    THaler amount;
    if (!ReadHaler(text, amount))
        return std::nullopt;
    return amount;
}

bool ReadHaler(std::string_view text, THaler &amount) noexcept {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    // Crowns of up to 16 digits always fit; only a longer number is checked digit by digit.
    constexpr size_t alwaysFitting = 16;
    static_assert(MaxHalerCrowns >= 9'999'999'999'999'999);
    THaler crowns = 0;
    size_t i = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        const int digit = text[i] - '0';
        if (i >= alwaysFitting && crowns > (MaxHalerCrowns - digit) / 10)
            return false;
        crowns = crowns * 10 + digit;
    }
    if (i == 0)
        return false;
    THaler haler = 0;
    if (i < text.size()) {
        if (text[i] != ',' && text[i] != '.')
            return false;
        const std::string_view decimals = text.substr(i + 1);
        if (decimals.empty() || decimals.size() > 2 || !IsDigit(decimals[0]) ||
            (decimals.size() == 2 && !IsDigit(decimals[1])))
            return false;
        haler = (decimals[0] - '0') * 10 + (decimals.size() == 2 ? decimals[1] - '0' : 0);
    }
    const THaler magnitude = crowns * HalerPerCrown + haler;
    amount = negative ? -magnitude : magnitude;
    return true;
}

char *WriteHaler(char *out, THaler amount, char decimalSeparator) noexcept {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930"
        "31323334353637383940414243444546474849505152535455565758596061"
        "6263646566676869707172737475767778798081828384858687888990919293"
        "949596979899";
    // Many amounts of a result line are nothing at all.
    if (amount == 0) {
        out[0] = '0';
        out[1] = decimalSeparator;
        out[2] = out[3] = '0';
        return out + 4;
    }
    // The magnitude as unsigned, so that the most negative value has one too.
    const uint64_t magnitude =
        amount < 0 ? uint64_t{0} - static_cast<uint64_t>(amount) : static_cast<uint64_t>(amount);
    if (amount < 0)
        *out++ = '-';
    uint64_t crowns = magnitude / HalerPerCrown;
    const uint64_t haler = magnitude % HalerPerCrown;
    // The digits are counted first and written backwards in place, two at a time. The crowns of
    // an int64_t of haléře are below 10^17, so the power never wraps.
    std::size_t digits = 1;
    for (uint64_t power = 10; crowns >= power; power *= 10)
        ++digits;
    char *p = out + digits;
    while (crowns >= 100) {
        p -= 2;
        std::memcpy(p, kPairs + 2 * (crowns % 100), 2);
        crowns /= 100;
    }
    if (crowns >= 10)
        std::memcpy(out, kPairs + 2 * crowns, 2);
    else
        *out = static_cast<char>('0' + crowns);
    out += digits;
    *out++ = decimalSeparator;
    std::memcpy(out, kPairs + 2 * haler, 2);
    return out + 2;
}

std::string HalerText(THaler amount, char decimalSeparator) {
    char text[MaxHalerTextLength];
    return std::string(text, WriteHaler(text, amount, decimalSeparator));
}
