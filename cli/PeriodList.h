// The periods of the law table as --list-periods writes them: dates, status, values and sources.
#pragma once

#include "LawTable.h"

#include <string>

/// Every period in order with its values and the source of each, in Czech.
std::string PeriodListText(const TLawTable &table);

/// A fraction as Czech text writes it: "2/3", "1×", "1,5×" for a multiple.
std::string FractionText(const TFraction &fraction);
