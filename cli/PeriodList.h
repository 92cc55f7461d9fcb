// The periods of the law table as --list-periods writes them: dates, status, values and sources.
#pragma once

#include "LawTable.h"

#include <string>

/// Every period in order with its values and the source of each, in Czech.
std::string PeriodListText(const TLawTable &table);

/// The source that the table gives for the value named `what` (as the loader names the values,
/// "životní minimum jednotlivce"), or nullptr.
const TValueSource *FindSource(const TLawPeriod &period, std::string_view what);

/// A fraction as Czech text writes it: "2/3", "1×", "1,5×" for a multiple.
std::string FractionText(const TFraction &fraction);
