// Oddlužení plněním splátkového kalendáře, one month and a term of months: the payer deducts what
// priority claims could take and sends it, without a fee, to the insolvency administrator; out of
// it go the administrator's remuneration and cash expenses, the current maintenance, the
// maintenance arrears and then the unsecured creditors in the ratio of their claims, in whole
// haléře that add up exactly.
#pragma once

#include "Claims.h"

#include <cstddef>
#include <string>
#include <vector>

/// What the administrator is due for one month, VAT included where the administrator charges it.
struct TAdministratorDue {
    THaler Remuneration = 0;
    THaler Expenses = 0;
    THaler Total() const noexcept { return Remuneration + Expenses; }
    friend bool operator==(const TAdministratorDue &, const TAdministratorDue &) = default;
};

/// The amount with `percent` of VAT added, rounded to the nearest haléř, halves up.
THaler WithVat(THaler amount, int32_t percent) noexcept;

/// Whether the claim is one of the unsecured creditors' (every kind but maintenance).
bool IsUnsecured(const TClaim &claim) noexcept;

/// What one claim receives in the month.
struct TInsolvencyShare {
    THaler CurrentMaintenance = 0; ///< of the month's maintenance
    THaler Arrears = 0;            ///< of the maintenance arrears
    THaler Creditor = 0;           ///< as an unsecured creditor
    THaler Received = 0;           ///< the three together
    THaler Rest = 0; ///< owed + monthly − received; unpaid current maintenance becomes arrears
    friend bool operator==(const TInsolvencyShare &, const TInsolvencyShare &) = default;
};

/// One month of the plan.
struct TInsolvencyMonth {
    TGarnishmentResult Division; ///< the wage as for a priority claim that takes all it can
    THaler Deducted = 0;         ///< what the payer deducts and sends the administrator
    THaler Administrator = 0;    ///< the administrator's remuneration and expenses paid
    THaler CurrentMaintenance = 0;
    THaler Arrears = 0;
    THaler Creditors = 0;                 ///< what the unsecured creditors receive
    THaler Undistributed = 0;             ///< what is left once every claim is paid
    std::vector<TInsolvencyShare> Shares; ///< in the order of the claims given
    THaler TakeHome = 0;                  ///< the net wage less the deduction
    friend bool operator==(const TInsolvencyMonth &, const TInsolvencyMonth &) = default;
};

/// A claim that the plan does not take. The message (Czech) names the claim.
class EInsolvencyInput final : public Exception {
public:
    EInsolvencyInput(std::size_t index, const std::string &message)
        : Exception(message), FIndex(index) {}
    std::size_t Index() const noexcept { return FIndex; }

private:
    std::size_t FIndex;
};

/// Divides one month. From `debtor` it reads the wage and the dependants; the payer takes no fee.
/// Raises EGarnishmentInput for the debtor's inputs, EClaimInput as CheckClaims does, and
/// EInsolvencyInput for náhradní výživné, whose place in the plan the program does not have.
TInsolvencyMonth DivideInsolvencyMonth(const TPeriodRules &rules, const TGarnishmentInputs &debtor,
                                       const std::vector<TClaim> &claims,
                                       const TAdministratorDue &due);

/// The plan's months with the same wage: each month's rests are owed the next; the unsecured
/// creditors keep the ratio of the claims they had at the start.
struct TInsolvencyTerm {
    std::vector<TInsolvencyMonth> Months;
    std::vector<THaler> Received; ///< by claim, over the term
    THaler UnsecuredOwed = 0;     ///< the unsecured claims at the start
    THaler UnsecuredReceived = 0; ///< what they receive over the term
};

/// The most months a term takes.
inline constexpr int MaxInsolvencyMonths = 120;

/// `months` months (1 to MaxInsolvencyMonths) of the plan; raises as DivideInsolvencyMonth does.
TInsolvencyTerm InsolvencyTerm(const TPeriodRules &rules, const TGarnishmentInputs &debtor,
                               const std::vector<TClaim> &claims, const TAdministratorDue &due,
                               int months);

/// Whether the unsecured creditors receive in the month at least the administrator's amount.
bool MonthlyMinimumMet(const TInsolvencyMonth &month, const TAdministratorDue &due) noexcept;

/// Whether `received` is at least `share` of `owed`.
bool ShareMet(THaler received, THaler owed, TFraction share) noexcept;

/// Whether over the term the unsecured creditors receive at least `share` of their claims.
bool TermShareMet(const TInsolvencyTerm &term, TFraction share) noexcept;

/// Cuts the term to its first `months` months (leaves it where it has no more), with what the
/// claims receive in them: the same as a term of that many months.
void ShortenTerm(TInsolvencyTerm &term, std::size_t months);

/// What the unsecured creditors receive in the first `months` months of the term (all of it
/// where the term is shorter).
THaler UnsecuredReceivedIn(const TInsolvencyTerm &term, std::size_t months) noexcept;
