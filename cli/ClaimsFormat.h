// The division of a wage among several claims as text (a table), as JSON and as CSV lines, and a
// schedule of months as text and JSON. Every figure is the engine's; these only write them.
#pragma once

#include "ClaimSchedule.h"
#include "ResultFormat.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

/// The claims' result as a Czech summary: the wage's parts, a table of the claims (claim, kind,
/// delivered, deducted, received, rest) and the totals.
std::string ClaimsText(const TResultContext &context, const std::vector<TClaim> &claims,
                       const TClaimsResult &result);

/// Appends the result as one JSON object on one line with its "\n": `id` first where given, the
/// period and the wage's dates, `claims` (each claim's name, kind, delivered, deducted, received
/// and rest, in the order given), `employer_fee`, `deducted_total` (the claims and the fee) and
/// `take_home`.
void AppendClaimsJson(std::string &out, const TResultContext &context,
                      const std::vector<TClaim> &claims, const TClaimsResult &result,
                      const std::string_view *id = nullptr);

/// The most bytes that WriteClaimsJson writes for the claims and the id.
std::size_t ClaimsJsonRoom(const std::vector<TClaim> &claims, const std::string_view *id);

/// Writes what AppendClaimsJson appends at `out`, which has ClaimsJsonRoom bytes, and gives the
/// end.
char *WriteClaimsJson(char *out, const TResultContext &context, const std::vector<TClaim> &claims,
                      const TClaimsResult &result, const std::string_view *id);

/// The header of CSV output of claims, one line per claim; `id` first when `withId`.
std::string ClaimsCsvHeader(bool withId, TCsvStyle style);

/// Appends a CSV line for each claim: the period, the claim's number, name, kind, delivered,
/// deducted, received and rest, then the debtor's fee, deducted total and take-home (the same on
/// every line of one debtor), and the wage's dates; `id` first where given.
void AppendClaimsCsv(std::string &out, const TResultContext &context,
                     const std::vector<TClaim> &claims, const TClaimsResult &result,
                     TCsvStyle style, const std::string_view *id = nullptr);

/// The most bytes that WriteClaimsCsv writes for the claims and the id.
std::size_t ClaimsCsvRoom(const std::vector<TClaim> &claims, const std::string_view *id);

/// Writes what AppendClaimsCsv appends at `out`, which has ClaimsCsvRoom bytes, and gives the end.
char *WriteClaimsCsv(char *out, const TResultContext &context, const std::vector<TClaim> &claims,
                     const TClaimsResult &result, TCsvStyle style, const std::string_view *id);

/// A schedule as Czech text: each month with what each claim got and what it still owes, then
/// for each claim the month it was paid off, or that it was not within the months given.
/// `periodFrom` gives, month by month, the first day of the period whose values applied.
std::string ScheduleText(const std::vector<TClaim> &claims, const TClaimSchedule &schedule,
                         const std::vector<std::chrono::year_month_day> &periodFrom);

/// A schedule as one JSON object: `months`, each with its `month`, `period`, `claims` (name,
/// received, rest), `employer_fee` and `take_home`; and `paid_off`, for each claim its name and
/// the month it was paid off or null.
std::string ScheduleJson(const std::vector<TClaim> &claims, const TClaimSchedule &schedule,
                         const std::vector<std::chrono::year_month_day> &periodFrom);

/// A claim as the text tables name it: its number and name ("2. Banka").
std::string ClaimCell(std::size_t index, const TClaim &claim);
