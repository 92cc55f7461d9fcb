// One month of oddlužení for one debtor, computed alike for the command's debtor and for each
// debtor of a batch: the month's division, the term where one is asked for or the act gives one,
// and the plan's test.
#pragma once

#include "InsolvencyExplanation.h"

#include <chrono>
#include <optional>
#include <vector>

/// A month of oddlužení with what goes with it.
struct TInsolvencyComputed {
    TInsolvencyMonth Month;
    /// None where none is asked for or known, or for a month before the plan's approval.
    std::optional<TInsolvencyTerm> Term;
    TPlanTest Test;

    const TInsolvencyTerm *TermGiven() const noexcept { return Term ? &*Term : nullptr; }
};

/// The facts of a case from those given: the decision's day defaults to the wage month's first,
/// the administrator to a VAT payer.
TInsolvencyCase FactsOf(std::optional<std::chrono::year_month_day> decided,
                        std::optional<bool> vatPayer, bool joint, bool beforeApproval,
                        std::chrono::year_month wageMonth);

/// Divides the month; unless the month is before the plan's approval, the term of `months` months
/// where they are asked for, otherwise the act's term where the program has read it (which ends
/// after 3 years where the plan is fulfilled then); and the plan's test by them. Raises as
/// DivideInsolvencyMonth does.
TInsolvencyComputed
ComputeInsolvencyMonth(const TPeriodRules &rules, const TGarnishmentInputs &debtor,
                       const std::vector<TClaim> &claims, const TInsolvencyCase &facts,
                       const TAdministratorTerms &administrator, std::optional<int> months);
