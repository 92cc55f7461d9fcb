// One month of oddlužení: the engine's division and term, and the law's test of the plan.
#include "InsolvencyCase.h"

TInsolvencyCase FactsOf(std::optional<std::chrono::year_month_day> decided,
                        std::optional<bool> vatPayer, bool joint, bool beforeApproval,
                        std::chrono::year_month wageMonth) {
    TInsolvencyCase facts;
    facts.Decided = decided.value_or(wageMonth / 1);
    facts.DecidedGiven = decided.has_value();
    facts.VatPayer = vatPayer.value_or(true);
    facts.Joint = joint;
    facts.BeforeApproval = beforeApproval;
    return facts;
}

TInsolvencyComputed
ComputeInsolvencyMonth(const TPeriodRules &rules, const TGarnishmentInputs &debtor,
                       const std::vector<TClaim> &claims, const TInsolvencyCase &facts,
                       const TAdministratorTerms &administrator, std::optional<int> months) {
    TInsolvencyComputed computed;
    computed.Month = DivideInsolvencyMonth(rules, debtor, claims, administrator.Due);
    const std::optional<int> term =
        months ? months : LawTermMonths(RegimeOfDecision(facts.Decided));
    if (term && !facts.BeforeApproval)
        computed.Term = InsolvencyTerm(rules, debtor, claims, administrator.Due, *term);
    computed.Test = PlanTestOf(facts, administrator, computed.Month, computed.TermGiven());
    if (!months && computed.Test.EarlyFulfilment == true) {
        ShortenTerm(*computed.Term, EarlyFulfilmentMonths);
        computed.Test = PlanTestOf(facts, administrator, computed.Month, computed.TermGiven());
    }
    return computed;
}
