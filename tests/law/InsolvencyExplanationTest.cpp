// The law of oddlužení: the wording by the decision's day, the administrator's amounts of the
// built-in table by month and by the case, the plan's test and its explanation.
#include "InsolvencyExplanation.h"

#include "PeriodRulesFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

TInsolvencyCase Case(year_month_day decided, bool joint = false, bool before = false,
                     bool vat = true) {
    TInsolvencyCase facts;
    facts.Decided = decided;
    facts.DecidedGiven = true;
    facts.Joint = joint;
    facts.BeforeApproval = before;
    facts.VatPayer = vat;
    return facts;
}

TEST(InsolvencyLawTest, WordingByTheDecisionsDay) {
    EXPECT_EQ(RegimeOfDecision(2019y / May / 31d), TInsolvencyRegime::Before2019);
    EXPECT_EQ(RegimeOfDecision(2019y / June / 1d), TInsolvencyRegime::From2019);
    EXPECT_EQ(RegimeOfDecision(2024y / September / 30d), TInsolvencyRegime::From2019);
    EXPECT_EQ(RegimeOfDecision(2024y / October / 1d), TInsolvencyRegime::From2024);
    EXPECT_EQ(LawTermMonths(TInsolvencyRegime::Before2019), 60);
    EXPECT_EQ(LawTermMonths(TInsolvencyRegime::From2019), 60);
    EXPECT_FALSE(LawTermMonths(TInsolvencyRegime::From2024));
}

TEST(InsolvencyLawTest, AdministratorsAmountsByMonthAndCase) {
    const TLawTable &table = TLawTable::BuiltIn();
    const year_month_day old = 2018y / March / 1d;
    const year_month_day recent = 2025y / March / 1d;
    const struct {
        const char *Name;
        year_month Month;
        TInsolvencyCase Facts;
        THaler Remuneration, Expenses, Due;
    } cases[] = {
        {"2014, VAT", 2014y / January, Case(old), Kc(750), Kc(150), Kc(1089)},
        {"spouses", 2020y / May, Case(old, true), Kc(1125), Kc(225), Kc(1633) + 50},
        {"no VAT", 2024y / September, Case(old, false, false, false), Kc(750), Kc(150), Kc(900)},
        {"before approval, 2024-09: no higher amount", 2024y / September, Case(old, false, true),
         Kc(750), Kc(150), Kc(1089)},
        {"before approval from 2024-10", 2024y / October, Case(recent, false, true), Kc(1650),
         Kc(150), Kc(1996) + 50 + Kc(181) + 50},
        {"after approval from 2024-10", 2026y / March, Case(recent), Kc(750), Kc(150), Kc(1089)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const TAdministratorTerms terms = AdministratorFor(table, c.Month, c.Facts);
        EXPECT_EQ(terms.Remuneration, c.Remuneration);
        EXPECT_EQ(terms.Expenses, c.Expenses);
        EXPECT_EQ(terms.Due.Total(), c.Due);
        EXPECT_EQ(terms.VatPercent, c.Facts.VatPayer ? 21 : 0);
    }
}

TEST(InsolvencyLawTest, RefusesWhatTheTableDoesNotKnow) {
    const TLawTable &table = TLawTable::BuiltIn();
    const struct {
        year_month Month;
        TInsolvencyCase Facts;
        const char *Fragment;
    } cases[] = {
        {2013y / December, Case(2013y / March / 1d), "až od 1. 1. 2014; pro mzdu za prosinec 2013"},
        {2024y / October, Case(2024y / October / 2d, true, true), "společném oddlužení manželů"},
    };
    for (const auto &c : cases) {
        try {
            AdministratorFor(table, c.Month, c.Facts);
            ADD_FAILURE() << c.Fragment;
        } catch (const EInsolvencyLaw &error) {
            EXPECT_NE(error.Message().find(c.Fragment), std::string::npos) << error.Message();
        }
    }
}

TEST(InsolvencyLawTest, PlanTestSaysTheRuleOfTheWording) {
    TInsolvencyMonth month;
    month.Creditors = Kc(1089);
    TAdministratorTerms administrator;
    administrator.Due = {Kc(907) + 50, Kc(181) + 50};
    const TPlanTest met = PlanTestOf(Case(2020y / January / 1d), administrator, month, nullptr);
    EXPECT_EQ(met.Met, true);
    EXPECT_NE(met.Text.find("IZ § 395 odst. 1 písm. b) ve znění zákona č. 31/2019 Sb."),
              std::string::npos);
    EXPECT_NE(met.Text.find("je splněna"), std::string::npos);
    month.Creditors -= 1;
    EXPECT_EQ(PlanTestOf(Case(2020y / January / 1d), administrator, month, nullptr).Met, false);

    const TPlanTest unknown = PlanTestOf(Case(2024y / October / 1d), administrator, month, nullptr);
    EXPECT_FALSE(unknown.Met);
    EXPECT_NE(unknown.Text.find("252/2024"), std::string::npos);

    TInsolvencyTerm term;
    term.Months.resize(60);
    term.UnsecuredOwed = Kc(100000);
    term.UnsecuredReceived = Kc(30000);
    const TPlanTest old = PlanTestOf(Case(2019y / May / 31d), administrator, month, &term);
    EXPECT_EQ(old.Met, true);
    EXPECT_NE(old.Text.find("30,00 %"), std::string::npos) << old.Text;
    term.UnsecuredReceived -= 1;
    EXPECT_EQ(PlanTestOf(Case(2019y / May / 31d), administrator, month, &term).Met, false);
    EXPECT_EQ(TermShareText(term), "29,99 %");
    EXPECT_FALSE(PlanTestOf(Case(2019y / May / 31d), administrator, month, nullptr).Met);
}

TEST(InsolvencyLawTest, PlanFromJune2019EndsAfterThreeYearsWithSixtyPercent) {
    TAdministratorTerms administrator;
    administrator.Due = {Kc(907) + 50, Kc(181) + 50};
    TInsolvencyMonth month;
    month.Creditors = Kc(2000);
    // 36 months of 2 000 Kč: 72 000 Kč, 60 % of 120 000 Kč; the later months do not count.
    TInsolvencyTerm term;
    term.Months.assign(60, month);
    term.UnsecuredOwed = Kc(120000);
    const struct {
        const char *Name;
        std::size_t Months;
        THaler Owed;
        std::optional<bool> Early;
        const char *Fragment;
    } cases[] = {
        {"exactly 60 % in 36 months", 60, Kc(120000), true,
         "72 000,00 Kč z 120 000,00 Kč, 60,00 %"},
        {"a haléř short", 60, Kc(120000) + 1, false, "splácení trvá 5 let."},
        {"a term of 36 months", 36, Kc(120000), true, "oddlužení je splněno po 3 letech."},
        {"a term shorter than 3 years", 35, Kc(120000), std::nullopt, nullptr},
        {"no unsecured claims", 60, 0, false, "72 000,00 Kč z 0,00 Kč:"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        term.Months.resize(c.Months, month);
        term.UnsecuredOwed = c.Owed;
        const TPlanTest test = PlanTestOf(Case(2019y / June / 1d), administrator, month, &term);
        EXPECT_EQ(test.Met, true);
        EXPECT_EQ(test.EarlyFulfilment, c.Early);
        if (c.Fragment)
            EXPECT_NE(test.Text.find(c.Fragment), std::string::npos) << test.Text;
        else
            EXPECT_EQ(test.Text.find("§ 412a"), std::string::npos) << test.Text;
    }
    EXPECT_FALSE(
        PlanTestOf(Case(2024y / October / 1d), administrator, month, &term).EarlyFulfilment);
}

TEST(InsolvencyLawTest, ExplanationNamesEveryStepsParagraph) {
    const TLawTable &table = TLawTable::BuiltIn();
    const TPeriodResolution resolution = table.ForWage(WageForMonth(2026y / March));
    TGarnishmentInputs debtor;
    debtor.NetWage = Kc(38000);
    debtor.Children = 2;
    const std::vector<TClaim> claims{
        {"Petr", TClaimKind::Maintenance, 2024y / June / 1d, Kc(2000), Kc(3000)},
        {"Banka", TClaimKind::Other, 2023y / January / 10d, Kc(180000), 0},
    };
    const TInsolvencyCase facts = Case(2024y / June / 14d);
    const TAdministratorTerms administrator = AdministratorFor(table, 2026y / March, facts);
    const TInsolvencyMonth month =
        DivideInsolvencyMonth(resolution.Period->Rules, debtor, claims, administrator.Due);
    const TInsolvencyTerm term =
        InsolvencyTerm(resolution.Period->Rules, debtor, claims, administrator.Due, 60);
    const std::string text = ExplainInsolvencyText(table, resolution, debtor, claims, facts,
                                                   administrator, month, &term);
    for (const char *fragment :
         {"Rozhodnutí o úpadku: 14. 6. 2024.", "IZ § 398 odst. 3", "vyhláška č. 313/2007 Sb.",
          "§ 47", "IZ § 168 odst. 2 písm. a)", "IZ § 169 odst. 1 písm. e)",
          "pohledávka č. 1 „Petr“: potřebuje 3 000,00 Kč, obdrží 3 000,00 Kč",
          "pohledávka č. 1 „Petr“: potřebuje 2 000,00 Kč, obdrží 2 000,00 Kč",
          "pohledávka č. 2 „Banka“ (ostatní): pohledávka 180 000,00 Kč, obdrží 5 141,00 Kč",
          "podmínka je splněna", "IZ § 412a odst. 1", "Za 60 měsíců"})
        EXPECT_NE(text.find(fragment), std::string::npos) << fragment << "\n" << text;
    EXPECT_EQ(text.find("před schválením oddlužení):"), std::string::npos);
    // No executions: neither their count nor what each kind of claim could take.
    for (const char *fragment : {"počet exekucí", "Lze srazit pro ostatní pohledávky"})
        EXPECT_EQ(text.find(fragment), std::string::npos) << fragment;
}

TEST(InsolvencyLawTest, ExplanationSaysWhyAMonthHasNoTerm) {
    const TLawTable &table = TLawTable::BuiltIn();
    const TPeriodResolution resolution = table.ForWage(WageForMonth(2026y / March));
    TGarnishmentInputs debtor;
    debtor.NetWage = Kc(30000);
    const std::vector<TClaim> claims{{"Banka", TClaimKind::Other, 2023y / January / 10d, Kc(1), 0}};
    const struct {
        TInsolvencyCase Facts;
        const char *Fragment;
    } cases[] = {
        {Case(2025y / January / 14d), "od 1. 10. 2024 (zákon č. 252/2024 Sb.) ji program ověřenou "
                                      "nemá; počet měsíců zadejte volbou --months."},
        {Case(2018y / January / 14d, false, true),
         "Doba splácení běží od schválení oddlužení; tento měsíc je před ním."},
    };
    for (const auto &c : cases) {
        const TAdministratorTerms administrator = AdministratorFor(table, 2026y / March, c.Facts);
        const TInsolvencyMonth month =
            DivideInsolvencyMonth(resolution.Period->Rules, debtor, claims, administrator.Due);
        const std::string text = ExplainInsolvencyText(table, resolution, debtor, claims, c.Facts,
                                                       administrator, month, nullptr);
        EXPECT_NE(text.find(c.Fragment), std::string::npos) << text;
    }
}

} // namespace
