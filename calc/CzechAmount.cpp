// The Czech form is the two-decimal text with a comma, grouped.
#include "CzechAmount.h"

#include "HalerText.h"

namespace {

std::string WithGroups(std::string plain) {
    // plain is "[-]digits,dd"; spaces go between groups of three crowns.
    const std::size_t comma = plain.find(',');
    const std::size_t first = plain[0] == '-' ? 1 : 0;
    for (std::size_t at = comma; at > first + 3; at -= 3)
        plain.insert(at - 3, 1, ' ');
    return plain;
}

} // namespace

std::string CzechAmount(THaler amount) {
    return WithGroups(HalerText(amount, ',')) + " Kč";
}

std::string CzechAmount(const TExactHaler &amount) {
    if (amount.Den == 1)
        return CzechAmount(amount.Num);
    return "≈ " + CzechAmount(RoundedHaler(amount));
}
