// One month of oddlužení: the engine's division and term, and the law's test of the plan.
#include "InsolvencyCase.h"

std::optional<int> ActTermMonths(const TInsolvencyCase &facts) noexcept {
    return LawTermMonths(RegimeOfDecision(facts.Decided));
}

TInsolvencyComputed
ComputeInsolvencyMonth(const TPeriodRules &rules, const TGarnishmentInputs &debtor,
                       const std::vector<TClaim> &claims, const TInsolvencyCase &facts,
                       const TAdministratorTerms &administrator, std::optional<int> months) {
    TInsolvencyComputed computed;
    computed.Month = DivideInsolvencyMonth(rules, debtor, claims, administrator.Due);
    if (months && !facts.BeforeApproval)
        computed.Term = InsolvencyTerm(rules, debtor, claims, administrator.Due, *months);
    computed.Test = PlanTestOf(facts, administrator, computed.Month, computed.TermGiven());
    return computed;
}
