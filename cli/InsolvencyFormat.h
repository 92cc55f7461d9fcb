// One month of oddlužení and its term as Czech text, as JSON and as CSV lines, also as a batch of
// claims writes its debtors. Every figure is the engine's; these only write them.
#pragma once

#include "InsolvencyExplanation.h"
#include "ResultFormat.h"

#include <string>
#include <string_view>
#include <vector>

/// What a month of oddlužení is written with.
struct TInsolvencyOutput {
    const TResultContext &Context;
    const std::vector<TClaim> &Claims;
    const TInsolvencyCase &Facts;
    const TAdministratorTerms &Administrator;
    const TInsolvencyMonth &Month;
    const TPlanTest &Test;
    const TInsolvencyTerm *Term = nullptr; ///< none where no term is asked for or known
    bool MonthByMonth = false;             ///< the term's months one by one, as --months asks
};

/// A Czech summary: the wage's parts and the deduction, the administrator, a table of the claims
/// (kind, current maintenance, arrears, as a creditor, received, rest), the totals, the plan's
/// test, and the term's table where there is one.
std::string InsolvencyText(const TInsolvencyOutput &output);

/// One JSON object on one line with its "\n": the period and the wage's dates, `decided`,
/// `administrator` (remuneration, expenses, vat_percent, due, paid), `claims` (name, kind,
/// current_maintenance, arrears, creditor, received, rest), `deducted_total`, `maintenance`,
/// `creditors`, `undistributed`, `take_home`, `minimum_met` (null where not known), and with a
/// term `term` (its months, fulfilled_in_3_years (null where the case has no such end),
/// unsecured_owed, unsecured_received, each claim's name, received and rest) and, month by month,
/// `months` (each month's administrator, creditors, undistributed and claims).
std::string InsolvencyJson(const TInsolvencyOutput &output);

/// The JSON object of InsolvencyJson with `id` as its first member, as a batch writes a debtor.
std::string InsolvencyJson(const TInsolvencyOutput &output, std::string_view id);

/// The header of CSV output, one line per claim.
std::string InsolvencyCsvHeader(TCsvStyle style);

/// A CSV line for each claim: the period, the wage's dates, the decision's day, the claim's
/// number, name and kind, its current maintenance, arrears, share as a creditor, received and
/// rest, then the month's administrator, deduction, take-home and whether the minimum is met
/// (yes, no, or empty where not known).
std::string InsolvencyCsv(const TInsolvencyOutput &output, TCsvStyle style);

/// The header of a batch of claims' CSV where a debtor may be in oddlužení, with its "\n": the
/// columns of ClaimsCsvHeader with `id`, then insolvency, decided, current_maintenance, arrears,
/// creditor, administrator and minimum_met.
std::string InsolvencyBatchCsvHeader(TCsvStyle style);

/// The bytes that WithExecutionColumns adds to each line.
std::size_t ExecutionColumnsLength() noexcept;

/// Ends each line between `begin` and `end`, as WriteClaimsCsv writes an execution debtor's, with
/// the columns of InsolvencyBatchCsvHeader that follow: "no" and six empty fields. There is room
/// after `end` for ExecutionColumnsLength bytes a line; gives the new end.
char *WithExecutionColumns(char *begin, char *end, TCsvStyle style) noexcept;

/// Appends a line for each claim of a debtor in oddlužení, in the columns of
/// InsolvencyBatchCsvHeader: the claim's deducted and received are what it receives, the
/// employer_fee 0, the deducted total what goes to the administrator; then "yes", the decision's
/// day, the claim's current maintenance, arrears and share as a creditor, the month's
/// administrator, and whether the minimum is met (yes, no, or empty where not known).
void AppendInsolvencyBatchCsv(std::string &out, const TInsolvencyOutput &output,
                              std::string_view id, TCsvStyle style);
