// Oddlužení by the law of the case: which wording of the insolvency act applies by the day of the
// decision on the debtor's bankruptcy, what the administrator is due for a month by the decree's
// period, the plan's test of the law's minimum, and the whole month explained in Czech.
#pragma once

#include "Insolvency.h"
#include "LawTable.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

/// The wording of zákon č. 182/2006 Sb. that a case follows, by the day of the decision on
/// bankruptcy (rozhodnutí o úpadku).
enum class TInsolvencyRegime {
    Before2019, ///< decided until 31. 5. 2019: the wording before zákon č. 31/2019 Sb.
    From2019,   ///< decided from 1. 6. 2019 (zákon č. 31/2019 Sb.) until 30. 9. 2024
    From2024,   ///< decided from 1. 10. 2024 (zákon č. 252/2024 Sb.), not verified here
};

TInsolvencyRegime RegimeOfDecision(std::chrono::year_month_day decided) noexcept;

/// The plan's longest term in months: 5 years, of § 398 odst. 3 in the wording until 31. 5. 2019
/// and of § 412a odst. 1 from 1. 6. 2019; none for decisions from 1. 10. 2024, whose wording the
/// program has not verified.
std::optional<int> LawTermMonths(TInsolvencyRegime regime) noexcept;

/// From 1. 6. 2019 the plan is fulfilled after 3 years where the unsecured creditors have received
/// at least 60 % of their claims by then (IZ § 412a odst. 1).
inline constexpr std::size_t EarlyFulfilmentMonths = 36;
inline constexpr TFraction EarlyFulfilmentShare{60, 100};

/// The facts of a case that the division needs beside the wage and the claims.
struct TInsolvencyCase {
    std::chrono::year_month_day Decided; ///< the day of the decision on bankruptcy
    bool DecidedGiven = false;           ///< false where the first day of the wage month is taken
    bool Joint = false;                  ///< spouses' joint petition
    bool BeforeApproval = false;         ///< the month is before the plan's approval
    bool VatPayer = true;                ///< the administrator is a VAT payer
};

/// A case the program cannot compute; the message is Czech.
class EInsolvencyLaw final : public Exception {
public:
    using Exception::Exception;
};

/// The administrator's amounts for one month, before and with VAT.
struct TAdministratorTerms {
    const TAdministratorRecord *Record = nullptr; ///< the decree's period
    THaler Remuneration = 0;                      ///< before VAT
    THaler Expenses = 0;                          ///< before VAT
    int32_t VatPercent = 0;                       ///< 0 where the administrator charges none
    TAdministratorDue Due;                        ///< with VAT where charged
};

/// What the administrator is due for a month of wage `month`. Raises EInsolvencyLaw for a month
/// before the table's first period and for a joint petition before approval where the table has
/// no amount for it.
TAdministratorTerms AdministratorFor(const TLawTable &table, std::chrono::year_month month,
                                     const TInsolvencyCase &facts);

/// The plan's test of the law's minimum, said plainly with its paragraph.
struct TPlanTest {
    std::optional<bool> Met; ///< none where the program has no verified minimum for the case
    std::string Text;        ///< Czech, one sentence or a few
    /// Whether the plan is fulfilled after 3 years; none where the case or the term has no such
    /// end.
    std::optional<bool> EarlyFulfilment = std::nullopt;
};

/// The test for the case: from 1. 6. 2019 the unsecured creditors' monthly amount against the
/// administrator's (§ 395 odst. 1 písm. b)), and with a term of at least 3 years whether it ends
/// after them (§ 412a odst. 1); until 31. 5. 2019 30 % of their claims over the term, which
/// `term` then gives.
TPlanTest PlanTestOf(const TInsolvencyCase &facts, const TAdministratorTerms &administrator,
                     const TInsolvencyMonth &month, const TInsolvencyTerm *term);

/// The share of the unsecured claims received over the term, in Czech, "12,34 %" (rounded down),
/// or an empty text where there are none.
std::string TermShareText(const TInsolvencyTerm &term);

/// The month explained step by step with its paragraphs: the period, the wage's parts, the
/// deduction, the administrator, the maintenance, the creditors, the plan's test, and the term
/// where one is given.
std::string ExplainInsolvencyText(const TLawTable &table, const TPeriodResolution &resolution,
                                  const TGarnishmentInputs &debtor,
                                  const std::vector<TClaim> &claims, const TInsolvencyCase &facts,
                                  const TAdministratorTerms &administrator,
                                  const TInsolvencyMonth &month, const TInsolvencyTerm *term);
