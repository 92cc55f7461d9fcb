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

/// The most bytes that WriteResultCsv or WriteResultJson writes for a result in this context,
/// with an id of at most `idLength` bytes or none.
std::size_t MaxResultLength(const TResultContext &context, std::size_t idLength) noexcept;

/// Writes the result as one CSV line with its "\n" at `out`, which has room for MaxResultLength
/// bytes, and gives the end; `id` is written first when given.
char *WriteResultCsv(char *out, const TResultContext &context, const TGarnishmentResult &result,
                     const std::string_view *id) noexcept;

/// Writes the result as one JSON object on one line with its "\n" at `out`, which has room for
/// MaxResultLength bytes, and gives the end; `id` is written first when given. Amounts are JSON
/// numbers with two decimals, written from haléře.
char *WriteResultJson(char *out, const TResultContext &context, const TGarnishmentResult &result,
                      const std::string_view *id) noexcept;

/// Appends the result without an id as WriteResultCsv writes it.
void AppendResultCsv(std::string &out, const TResultContext &context,
                     const TGarnishmentResult &result);

/// Appends the result without an id as WriteResultJson writes it.
void AppendResultJson(std::string &out, const TResultContext &context,
                      const TGarnishmentResult &result);

/// The note that the spouse was given but does not count in this period, or an empty text.
std::string_view SpouseNote(const TGarnishmentInputs &inputs,
                            const TGarnishmentResult &result) noexcept;

/// A readable Czech summary of the inputs and the results, one item a line.
std::string ResultText(const TResultContext &context, const TGarnishmentResult &result);
