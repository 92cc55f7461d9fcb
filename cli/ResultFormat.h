// The results of one calculation as JSON, as a CSV line and as a Czech summary. Every figure is
// the engine's; these only write them.
#pragma once

#include "Garnishment.h"

#include <string>
#include <string_view>

/// The period and the inputs that a result is written with.
struct TResultContext {
    std::string_view Period;          ///< the first day of the period applied, "2026-01-01"
    std::string_view PeriodCzech;     ///< the same day as Czech text writes it, "1. 1. 2026"
    const TGarnishmentInputs *Inputs; ///< the inputs of the calculation
};

/// The names of the result columns, comma-separated, as the CSV header writes them; `id` comes
/// first when `withId`.
std::string ResultCsvHeader(bool withId);

/// Appends the result as one CSV line with its "\n"; `id` is written first when given.
void AppendResultCsv(std::string &out, const TResultContext &context,
                     const TGarnishmentResult &result, const std::string_view *id);

/// Appends the result as one JSON object on one line with its "\n"; `id` is written first when
/// given. Amounts are JSON numbers with two decimals, written from haléře.
void AppendResultJson(std::string &out, const TResultContext &context,
                      const TGarnishmentResult &result, const std::string_view *id);

/// The note that the spouse was given but does not count in this period, or an empty text.
std::string SpouseNote(const TGarnishmentInputs &inputs, const TGarnishmentResult &result);

/// A readable Czech summary of the inputs and the results, one item a line.
std::string ResultText(const TResultContext &context, const TGarnishmentResult &result);
