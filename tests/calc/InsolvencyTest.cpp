// One month of oddlužení and its term: the order of the division by cases worked by hand, VAT,
// the pro rata split, the refusal of náhradní výživné, the invariants over random wages and
// claims, and the differential with the execution mode's deduction for a priority claim.
#include "Insolvency.h"
#include "PeriodRulesFixtures.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace std::chrono;

TGarnishmentInputs Debtor(THaler net) {
    TGarnishmentInputs inputs;
    inputs.NetWage = net;
    return inputs;
}

TClaim Claim(TClaimKind kind, THaler owed, THaler monthly = 0) {
    return {"c", kind, 2024y / March / 1, owed, monthly};
}
TClaim Maintenance(THaler arrears, THaler monthly) {
    return Claim(TClaimKind::Maintenance, arrears, monthly);
}
TClaim Creditor(THaler owed) {
    return Claim(TClaimKind::Other, owed);
}

constexpr TAdministratorDue Due1089{Kc(907) + 50, Kc(181) + 50};

TEST(InsolvencyTest, AddsVatToTheDecreesAmounts) {
    const struct {
        THaler Amount;
        int32_t Percent;
        THaler Expected;
    } cases[] = {
        {Kc(750), 21, Kc(907) + 50},
        {Kc(150), 21, Kc(181) + 50},
        {Kc(1125), 21, Kc(1361) + 25},
        {Kc(225), 21, Kc(272) + 25},
        {Kc(1650), 21, Kc(1996) + 50},
        {Kc(750), 0, Kc(750)},
        {Kc(900), 19, Kc(1071)},
        {1, 21, 1},
        {3, 21, 4},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WithVat(c.Amount, c.Percent), c.Expected) << c.Amount << " " << c.Percent;
}

TEST(InsolvencyTest, DividesInTheOrderOfTheAct) {
    const struct {
        const char *Name;
        THaler Net;
        std::vector<TClaim> Claims;
        THaler Deducted, Administrator, Current, Arrears, Creditors, Undistributed;
        std::vector<THaler> Received;
    } cases[] = {
        // 12 000: thirds of 3 000, 3 000 above the threshold; 9 000 deducted.
        {"all four steps",
         Kc(12000),
         {Maintenance(Kc(500), Kc(2000)), Creditor(Kc(30000)), Creditor(Kc(10000))},
         Kc(9000),
         Due1089.Total(),
         Kc(2000),
         Kc(500),
         Kc(5411),
         0,
         {Kc(2500), Kc(4058) + 25, Kc(1352) + 75}},
        {"maintenance takes what the administrator leaves",
         Kc(9000),
         {Maintenance(Kc(6000), Kc(3500)), Creditor(Kc(1000))},
         Kc(6000),
         Due1089.Total(),
         Kc(3500),
         Kc(1411),
         0,
         0,
         {Kc(4911), 0}},
        {"the deduction below the administrator's amount",
         Kc(1500),
         {Creditor(Kc(1000))},
         Kc(1000),
         Kc(1000),
         0,
         0,
         0,
         0,
         {0}},
        {"current maintenance short, in its ratio",
         Kc(3000),
         {Maintenance(0, Kc(1000)), Maintenance(Kc(100), Kc(3000))},
         Kc(2000),
         Due1089.Total(),
         Kc(911),
         0,
         0,
         0,
         {Kc(227) + 75, Kc(683) + 25}},
        {"creditors paid off leave the rest undistributed",
         Kc(12000),
         {Creditor(Kc(100)), Creditor(Kc(300))},
         Kc(9000),
         Due1089.Total(),
         0,
         0,
         Kc(400),
         Kc(9000) - Due1089.Total() - Kc(400),
         {Kc(100), Kc(300)}},
        {"priority kinds are unsecured creditors too",
         Kc(12000),
         {Claim(TClaimKind::Priority, Kc(100000)), Creditor(Kc(100000))},
         Kc(9000),
         Due1089.Total(),
         0,
         0,
         Kc(7911),
         0,
         {Kc(3955) + 50, Kc(3955) + 50}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const TInsolvencyMonth month =
            DivideInsolvencyMonth(PlainRules(), Debtor(c.Net), c.Claims, Due1089);
        EXPECT_EQ(month.Deducted, c.Deducted);
        EXPECT_EQ(month.Administrator, c.Administrator);
        EXPECT_EQ(month.CurrentMaintenance, c.Current);
        EXPECT_EQ(month.Arrears, c.Arrears);
        EXPECT_EQ(month.Creditors, c.Creditors);
        EXPECT_EQ(month.Undistributed, c.Undistributed);
        EXPECT_EQ(month.TakeHome, c.Net - c.Deducted);
        for (std::size_t i = 0; i < c.Received.size(); ++i) {
            EXPECT_EQ(month.Shares[i].Received, c.Received[i]) << i;
            EXPECT_EQ(month.Shares[i].Rest, c.Claims[i].Owed + c.Claims[i].Monthly - c.Received[i]);
        }
    }
}

TEST(InsolvencyTest, HandsLeftHalerToTheLargestRemainders) {
    // 9 000 − 8 999,99 = 1 haléř among three equal creditors, then 2 among them.
    for (const THaler left : {1, 2}) {
        const TAdministratorDue due{Kc(9000) - left, 0};
        const TInsolvencyMonth month =
            DivideInsolvencyMonth(PlainRules(), Debtor(Kc(12000)),
                                  {Creditor(Kc(10)), Creditor(Kc(10)), Creditor(Kc(10))}, due);
        EXPECT_EQ(month.Shares[0].Creditor, 1);
        EXPECT_EQ(month.Shares[1].Creditor, left == 2 ? 1 : 0);
        EXPECT_EQ(month.Shares[2].Creditor, 0);
    }
}

TEST(InsolvencyTest, RefusesAdvancedMaintenance) {
    const TClaim advanced = Claim(TClaimKind::AdvancedMaintenance, Kc(100), Kc(10));
    try {
        DivideInsolvencyMonth(PlainRules(), Debtor(Kc(12000)), {Creditor(1), advanced}, Due1089);
        FAIL();
    } catch (const EInsolvencyInput &error) {
        EXPECT_EQ(error.Index(), 1u);
        EXPECT_NE(error.Message().find("náhradní výživné"), std::string::npos);
    }
    EXPECT_THROW(DivideInsolvencyMonth(PlainRules(), Debtor(1), {Creditor(-1)}, Due1089),
                 EClaimInput);
}

TEST(InsolvencyTest, TermKeepsTheRatioOfTheClaimsAtTheStart) {
    // 7 911 Kč a month for 10 000 and 30 000 Kč: 1 977,75 and 5 933,25; the first is paid off in
    // the sixth month, its rest goes to the other, which is paid off in the same month.
    const TInsolvencyTerm term = InsolvencyTerm(
        PlainRules(), Debtor(Kc(12000)), {Creditor(Kc(10000)), Creditor(Kc(30000))}, Due1089, 6);
    ASSERT_EQ(term.Months.size(), 6u);
    EXPECT_EQ(term.Months[0].Shares[0].Creditor, Kc(1977) + 75);
    EXPECT_EQ(term.Months[0].Shares[1].Creditor, Kc(5933) + 25);
    EXPECT_EQ(term.Received[0], Kc(10000));
    EXPECT_EQ(term.Received[1], Kc(30000));
    EXPECT_EQ(term.UnsecuredOwed, Kc(40000));
    EXPECT_EQ(term.UnsecuredReceived, Kc(40000));
    EXPECT_EQ(term.Months[5].Undistributed, 6 * Kc(7911) - Kc(40000));
    EXPECT_TRUE(TermShareMet(term, {1, 1}));
    const TInsolvencyTerm two = InsolvencyTerm(
        PlainRules(), Debtor(Kc(12000)), {Creditor(Kc(10000)), Creditor(Kc(30000))}, Due1089, 2);
    EXPECT_TRUE(TermShareMet(two, {30, 100}));
    EXPECT_FALSE(TermShareMet(two, {40, 100}));

    // Cut to its first two months, the term is the term of two months.
    TInsolvencyTerm shortened = term;
    ShortenTerm(shortened, 2);
    EXPECT_EQ(shortened.Months, two.Months);
    EXPECT_EQ(shortened.Received, two.Received);
    EXPECT_EQ(shortened.UnsecuredOwed, two.UnsecuredOwed);
    EXPECT_EQ(shortened.UnsecuredReceived, two.UnsecuredReceived);
}

TEST(InsolvencyTest, UnpaidCurrentMaintenanceBecomesArrearsInTheTerm) {
    const TInsolvencyTerm term =
        InsolvencyTerm(PlainRules(), Debtor(Kc(9000)), {Maintenance(0, Kc(5000))}, Due1089, 2);
    EXPECT_EQ(term.Months[0].Shares[0].Rest, Kc(5000) - Kc(4911));
    EXPECT_EQ(term.Months[1].CurrentMaintenance, Kc(4911));
    EXPECT_EQ(term.Months[1].Shares[0].Rest, 2 * (Kc(5000) - Kc(4911)));
}

TEST(InsolvencyTest, MinimumIsTheAdministratorsAmount) {
    const auto month = [](THaler net) {
        return DivideInsolvencyMonth(PlainRules(), Debtor(net), {Creditor(Kc(100000))}, Due1089);
    };
    // 2 178 deducted of 3 267 leave the creditors 1 089; 2 176 of 3 266 only 1 087.
    EXPECT_TRUE(MonthlyMinimumMet(month(Kc(3267)), Due1089));
    EXPECT_FALSE(MonthlyMinimumMet(month(Kc(3266)), Due1089));
}

class TRandom {
public:
    explicit TRandom(unsigned seed) : FRandom(seed) {}
    THaler Amount(THaler high) { return std::uniform_int_distribution<THaler>(0, high)(FRandom); }
    TPeriodRules Rules() { return FRandom() % 2 ? Rules2009() : Rules2026(); }
    std::vector<TClaim> Claims() {
        std::vector<TClaim> claims;
        for (std::size_t n = FRandom() % 6; n > 0; --n)
            claims.push_back(FRandom() % 3 ? Creditor(Amount(Kc(500000)))
                                           : Maintenance(Amount(Kc(20000)), Amount(Kc(8000))));
        return claims;
    }

private:
    std::mt19937_64 FRandom;
};

TEST(InsolvencyTest, PartsAddUpAndSharesArePro_rata) {
    TRandom random(21);
    for (int i = 0; i < 2000; ++i) {
        const TPeriodRules rules = random.Rules();
        TGarnishmentInputs debtor = Debtor(random.Amount(Kc(120000)));
        debtor.Children = static_cast<int32_t>(random.Amount(3));
        const std::vector<TClaim> claims = random.Claims();
        const TAdministratorDue due{random.Amount(Kc(2000)), random.Amount(Kc(300))};
        const TInsolvencyMonth month = DivideInsolvencyMonth(rules, debtor, claims, due);
        ASSERT_EQ(month.Administrator + month.CurrentMaintenance + month.Arrears + month.Creditors +
                      month.Undistributed,
                  month.Deducted);
        THaler owed = 0;
        THaler received = 0;
        for (std::size_t k = 0; k < claims.size(); ++k) {
            ASSERT_GE(month.Shares[k].Rest, 0);
            if (IsUnsecured(claims[k])) {
                owed += claims[k].Owed;
                received += month.Shares[k].Creditor;
            }
        }
        if (month.Undistributed > 0 || owed == 0)
            continue;
        for (std::size_t k = 0; k < claims.size(); ++k) {
            if (!IsUnsecured(claims[k]))
                continue;
            const __int128 exact = __int128{received} * claims[k].Owed;
            const __int128 share = __int128{month.Shares[k].Creditor} * owed;
            ASSERT_LE(share - exact, owed) << i;
            ASSERT_LE(exact - share, owed) << i;
        }
    }
}

// The monthly deduction is what the execution mode deducts, without the fee, for one priority
// claim that takes everything.
TEST(InsolvencyTest, DeductsAsTheExecutionModeForAPriorityClaim) {
    TRandom random(398);
    for (int i = 0; i < 2000; ++i) {
        const TPeriodRules rules = random.Rules();
        TGarnishmentInputs debtor = Debtor(random.Amount(Kc(200000)));
        debtor.Spouse = random.Amount(1) == 1;
        debtor.Children = static_cast<int32_t>(random.Amount(4));
        const TInsolvencyMonth month =
            DivideInsolvencyMonth(rules, debtor, {Creditor(Kc(1))}, Due1089);
        TGarnishmentInputs execution = debtor;
        execution.EmployerFeeCharged = false;
        const TClaimsResult claims =
            DivideAmongClaims(rules, execution, {Claim(TClaimKind::Priority, MaxInputAmount)});
        ASSERT_EQ(month.Deducted, claims.Withheld) << debtor.NetWage;
        ASSERT_EQ(month.TakeHome, claims.TakeHome);
    }
}

} // namespace
