// Amounts in haléře as a Czech text shows them to a reader: digit groups, a decimal comma and
// the currency.
#pragma once

#include "Garnishment.h"

#include <string>

/// The amount with digit groups and a decimal comma, and the currency ("14 101,50 Kč").
std::string CzechAmount(THaler amount);

/// An unrounded amount: exact where it is a whole number of haléře, otherwise to the nearest haléř
/// with "≈" before it ("≈ 5 148,67 Kč").
std::string CzechAmount(const TExactHaler &amount);
