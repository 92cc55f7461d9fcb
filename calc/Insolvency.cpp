// One month of oddlužení and a term of such months. The deduction is the exact engine's for a
// priority claim that takes everything it may (§ 398 odst. 3 zákona č. 182/2006 Sb.: the same
// extent as priority claims in an execution), with no payer's fee. Its division follows the order
// of § 168 odst. 2 písm. a) and § 169 odst. 1 písm. e) of the act: the administrator first, then
// maintenance, then the unsecured creditors "podle poměru jejich pohledávek" (§ 398 odst. 3).
// Products of amounts and weights are formed in 128-bit integers.
#include "Insolvency.h"

#include "ProRataSplit.h"

#include <algorithm>
#include <numeric>

namespace {

using TWide = __int128;

// Splits `pool` among the parts in the ratio of their weights, none above its need, as the
// several-claims engine splits; a part of weight 0 takes nothing. Returns what the parts take.
template <class TGive> THaler Split(THaler pool, std::vector<TSplitItem> parts, TGive &&give) {
    std::erase_if(parts, [](const TSplitItem &p) { return p.Weight == 0; });
    TSplitter splitter;
    return splitter.Split(pool, parts, give);
}

void CheckPlanClaims(const std::vector<TClaim> &claims) {
    CheckClaims(claims);
    for (std::size_t i = 0; i < claims.size(); ++i)
        if (claims[i].Kind == TClaimKind::AdvancedMaintenance)
            throw EInsolvencyInput(
                i, "Pohledávka č. " + std::to_string(i + 1) + " „" + claims[i].Name +
                       "“: náhradní výživné program v oddlužení nepočítá (jeho pořadí v "
                       "insolvenčním zákoně nemá ověřené); zadejte ji jako druh other.");
}

// The wage as for a priority claim that takes all it can, without the payer's fee: the same in
// every month of a term.
TGarnishmentResult WageDivision(const TPeriodRules &rules, const TGarnishmentInputs &debtor) {
    TGarnishmentInputs wage = debtor;
    wage.PriorityClaims = MaxInputAmount;
    wage.OtherClaims = 0;
    wage.Executions = 1;
    wage.First = TFirstInLine::Other;
    wage.EmployerFeeCharged = false;
    return CalculateGarnishment(rules, wage);
}

// The month's division of the wage's deduction, with the unsecured creditors' weights given apart
// from what they owe.
TInsolvencyMonth Divide(const TGarnishmentResult &division, THaler netWage,
                        const std::vector<TClaim> &claims, const std::vector<THaler> &weights,
                        const TAdministratorDue &due) {
    TInsolvencyMonth month;
    month.Division = division;
    month.Deducted = division.PriorityDeducted;
    month.TakeHome = netWage - month.Deducted;

    THaler pool = month.Deducted;
    month.Administrator = std::min(pool, due.Total());
    pool -= month.Administrator;

    month.Shares.assign(claims.size(), {});
    std::vector<TSplitItem> parts;
    for (std::size_t i = 0; i < claims.size(); ++i)
        if (claims[i].Kind == TClaimKind::Maintenance)
            parts.push_back({i, claims[i].Monthly, claims[i].Monthly});
    month.CurrentMaintenance = Split(pool, parts, [&](std::size_t i, THaler amount) {
        month.Shares[i].CurrentMaintenance = amount;
    });
    pool -= month.CurrentMaintenance;

    // The act names no ratio among several creditors' arrears; ours is the arrears themselves.
    parts.clear();
    for (std::size_t i = 0; i < claims.size(); ++i)
        if (claims[i].Kind == TClaimKind::Maintenance)
            parts.push_back({i, claims[i].Owed, claims[i].Owed});
    month.Arrears =
        Split(pool, parts, [&](std::size_t i, THaler amount) { month.Shares[i].Arrears = amount; });
    pool -= month.Arrears;

    parts.clear();
    for (std::size_t i = 0; i < claims.size(); ++i)
        if (IsUnsecured(claims[i]))
            parts.push_back({i, claims[i].Owed, weights[i]});
    month.Creditors = Split(
        pool, parts, [&](std::size_t i, THaler amount) { month.Shares[i].Creditor = amount; });
    month.Undistributed = pool - month.Creditors;

    for (std::size_t i = 0; i < claims.size(); ++i) {
        TInsolvencyShare &share = month.Shares[i];
        share.Received = share.CurrentMaintenance + share.Arrears + share.Creditor;
        share.Rest = claims[i].Owed + claims[i].Monthly - share.Received;
    }
    return month;
}

std::vector<THaler> OwedOf(const std::vector<TClaim> &claims) {
    std::vector<THaler> owed;
    for (const TClaim &claim : claims)
        owed.push_back(claim.Owed);
    return owed;
}

} // namespace

THaler WithVat(THaler amount, int32_t percent) noexcept {
    return (amount * (100 + percent) + 50) / 100;
}

bool IsUnsecured(const TClaim &claim) noexcept {
    return claim.Kind != TClaimKind::Maintenance;
}

TInsolvencyMonth DivideInsolvencyMonth(const TPeriodRules &rules, const TGarnishmentInputs &debtor,
                                       const std::vector<TClaim> &claims,
                                       const TAdministratorDue &due) {
    CheckPlanClaims(claims);
    return Divide(WageDivision(rules, debtor), debtor.NetWage, claims, OwedOf(claims), due);
}

TInsolvencyTerm InsolvencyTerm(const TPeriodRules &rules, const TGarnishmentInputs &debtor,
                               const std::vector<TClaim> &claims, const TAdministratorDue &due,
                               int months) {
    CheckPlanClaims(claims);
    TInsolvencyTerm term;
    const std::vector<THaler> weights = OwedOf(claims);
    term.Received.assign(claims.size(), 0);
    for (std::size_t i = 0; i < claims.size(); ++i)
        if (IsUnsecured(claims[i]))
            term.UnsecuredOwed += claims[i].Owed;
    const TGarnishmentResult division = WageDivision(rules, debtor);
    std::vector<TClaim> owed = claims;
    for (int m = 0; m < std::clamp(months, 1, MaxInsolvencyMonths); ++m) {
        term.Months.push_back(Divide(division, debtor.NetWage, owed, weights, due));
        const TInsolvencyMonth &month = term.Months.back();
        for (std::size_t i = 0; i < owed.size(); ++i) {
            term.Received[i] += month.Shares[i].Received;
            owed[i].Owed = month.Shares[i].Rest;
        }
        term.UnsecuredReceived += month.Creditors;
    }
    return term;
}

bool MonthlyMinimumMet(const TInsolvencyMonth &month, const TAdministratorDue &due) noexcept {
    return month.Creditors >= due.Total();
}

THaler UnsecuredReceivedIn(const TInsolvencyTerm &term, std::size_t months) noexcept {
    THaler received = 0;
    for (std::size_t m = 0; m < std::min(months, term.Months.size()); ++m)
        received += term.Months[m].Creditors;
    return received;
}

bool ShareMet(THaler received, THaler owed, TFraction share) noexcept {
    return TWide{received} * share.Den >= TWide{owed} * share.Num;
}

bool TermShareMet(const TInsolvencyTerm &term, TFraction share) noexcept {
    return ShareMet(term.UnsecuredReceived, term.UnsecuredOwed, share);
}

void ShortenTerm(TInsolvencyTerm &term, std::size_t months) {
    if (months >= term.Months.size())
        return;
    term.Months.resize(months);
    std::ranges::fill(term.Received, 0);
    for (const TInsolvencyMonth &month : term.Months)
        for (std::size_t i = 0; i < term.Received.size(); ++i)
            term.Received[i] += month.Shares[i].Received;
    term.UnsecuredReceived = UnsecuredReceivedIn(term, months);
}
