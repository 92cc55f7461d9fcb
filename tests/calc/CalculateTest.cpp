// The engine's non-seizable amounts and the division of the net wage, compared exactly.
#include "FloatErrors.h"
#include "PDLCalculate.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The window's fixed choices: municipality 50 000 - 99 999, rented flat, one person.
constexpr int32_t Municipality = 2, Housing = 1, Persons = 0;
constexpr Amount Subsistence = 3126;

// Drives the first half of the engine in its calling order.
void SetHousehold(TCalculate &engine, Amount subsistence, int32_t municipality, int32_t housing,
                  int32_t persons, bool deptor = true, bool wife = false, int32_t kids = 0,
                  int32_t person = 0) {
    engine.SetSubsistence(subsistence);
    engine.SetSpendingOnLiving(municipality, housing, persons);
    engine.SetDeptor(deptor);
    engine.SetWife(wife);
    engine.SetKids(kids);
    engine.SetPerson(person);
}

TEST(CalculateTest, NewEngineHoldsZeroEverywhere) {
    const TCalculate engine;
    const Amount values[] = {engine.GetSubsistence(),
                             engine.GetSpendingOnLiving(),
                             engine.GetSubTotal(),
                             engine.GetDeptor(),
                             engine.GetWife(),
                             engine.GetKids(),
                             engine.GetPerson(),
                             engine.GetNCT(),
                             engine.GetSubsistenceWithoutNCT(),
                             engine.GetFullConfiscate(),
                             engine.GetRestOfSubsistence(),
                             engine.GetTretRestOfSubsistence(),
                             engine.GetPriorityClaim(),
                             engine.GetNoPriorityClaim(),
                             engine.GetNCFNetEarnings(),
                             engine.GetPriorityClaimCover(),
                             engine.GetNoPriorityClaimCover(),
                             engine.GetPriorityClaimRest(),
                             engine.GetNoPriorityClaimRest(),
                             engine.GetNetEarningsTakeHome()};
    for (Amount value : values)
        EXPECT_EQ(value, 0);
}

TEST(CalculateTest, SubsistenceReachesTheSubtotalOnlyThroughTheHousingCosts) {
    TCalculate engine;
    engine.SetSubsistence(Subsistence);
    engine.SetSpendingOnLiving(Municipality, Housing, Persons);
    EXPECT_EQ(engine.GetSubTotal(), 6930);
    engine.SetSubsistence(1000);
    EXPECT_EQ(engine.GetSubsistence(), 1000);
    EXPECT_EQ(engine.GetSubTotal(), 6930);
    engine.SetSpendingOnLiving(Municipality, Housing, Persons);
    EXPECT_EQ(engine.GetSubTotal(), 4804);
}

struct HousingCase {
    int32_t municipality, housing, persons;
    Amount cost;
};

const HousingCase HousingCases[] = {
    {2, 1, 0, 3804}, {0, 1, 0, 5088},      {4, 1, 0, 3165},      {0, 1, 3, 12737}, {4, 1, 3, 8587},
    {1, 1, 2, 8274}, {3, 1, 1, 5042},      {0, 0, 0, 2653},      {4, 0, 3, 7385},  {2, 0, 1, 4055},
    {-1, 1, 0, 0},   {2, -1, 0, 0},        {2, 1, -1, 0},        {2, 2, 0, 0},     {5, 1, 0, 0},
    {2, 1, 4, 0},    {INT32_MAX, 0, 0, 0}, {0, 0, INT32_MIN, 0},
};

TEST(CalculateTest, HousingCostsComeFromTheTableAndZeroOutsideIt) {
    for (const HousingCase &c : HousingCases) {
        TCalculate engine;
        engine.SetSubsistence(Subsistence);
        engine.SetSpendingOnLiving(c.municipality, c.housing, c.persons);
        EXPECT_EQ(engine.GetSpendingOnLiving(), c.cost)
            << c.municipality << ' ' << c.housing << ' ' << c.persons;
        EXPECT_EQ(engine.GetSubTotal(), c.cost + Subsistence);
    }
}

TEST(CalculateTest, OwnedFlatCostsTheSameInEveryMunicipality) {
    for (int32_t persons = 0; persons < 4; ++persons)
        for (int32_t municipality = 1; municipality < 5; ++municipality)
            EXPECT_EQ(HousingCostTable[0][persons][municipality], HousingCostTable[0][persons][0]);
}

TEST(CalculateTest, SharesAreQuartersOfTheDebtorsAmount) {
    TCalculate engine;
    SetHousehold(engine, Subsistence, Municipality, Housing, Persons, true, true, 2, 3);
    EXPECT_EQ(engine.GetDeptor(), 4620);
    EXPECT_EQ(engine.GetWife(), 1155);
    EXPECT_EQ(engine.GetKids(), 2310);
    EXPECT_EQ(engine.GetPerson(), 3465);
    engine.CalcNCT();
    EXPECT_EQ(engine.GetNCT(), 4620 + 1155 + 2310 + 3465);

    engine.SetKids(1);
    const Amount oneChild = engine.GetKids();
    engine.SetKids(2);
    EXPECT_EQ(engine.GetKids(), 2 * oneChild);
    engine.SetKids(0);
    EXPECT_EQ(engine.GetKids(), 0);
    engine.SetKids(-1);
    EXPECT_EQ(engine.GetKids(), -oneChild);
}

TEST(CalculateTest, WithoutTheDebtorsAmountEveryShareIsZero) {
    TCalculate engine;
    SetHousehold(engine, Subsistence, Municipality, Housing, Persons, false, true, 4, 2);
    engine.CalcNCT();
    EXPECT_EQ(engine.GetDeptor(), 0);
    EXPECT_EQ(engine.GetWife(), 0);
    EXPECT_EQ(engine.GetKids(), 0);
    EXPECT_EQ(engine.GetPerson(), 0);
    EXPECT_EQ(engine.GetNCT(), 0);
}

struct NCTCase {
    const char *what;
    Amount subsistence;
    int32_t municipality, housing, persons;
    bool wife;
    int32_t kids, person;
    Amount nct;
};

// Subsistence minimum alone (housing index -1 gives no housing costs) makes the debtor's amount
// two thirds of it, which places the sum of shares where a case needs it.
const NCTCase NCTCases[] = {
    {"subtotal divisible by 3", Subsistence, 2, 1, 0, false, 0, 0, 4620},
    {"sixth of a crown raised", Subsistence, 3, 1, 0, false, 0, 0, 4338},
    {"spouse and child, whole", Subsistence, 3, 1, 0, true, 1, 0, 6506},
    {"spouse, fraction raised", Subsistence, 3, 1, 0, true, 0, 0, 5422},
    {"0.004 above a whole number", 150.006L, -1, 0, 0, false, 0, 0, 100},
    {"0.004 below a whole number", 149.994L, -1, 0, 0, false, 0, 0, 100},
    {"0.006 above a whole number", 150.009L, -1, 0, 0, false, 0, 0, 101},
    {"negative count lowers the total", Subsistence, 2, 1, 0, false, -1, 0, 3465},
    {"negative sum: truncated, then one added", 3, -1, 0, 0, false, -9, 0, -1},
};

TEST(CalculateTest, NonSeizableTotalIsAWholeNumber) {
    for (const NCTCase &c : NCTCases) {
        TCalculate engine;
        SetHousehold(engine, c.subsistence, c.municipality, c.housing, c.persons, true, c.wife,
                     c.kids, c.person);
        engine.CalcNCT();
        EXPECT_EQ(engine.GetNCT(), c.nct) << c.what;
    }
}

struct DivisionCase {
    Amount net;
    Amount withoutNCT, full, rest;
};

// With the window's fixed choices the non-seizable total is 4620 and the subtotal 6930.
const DivisionCase DivisionCases[] = {
    {0, 0, 0, 0},
    {3000, 0, 0, 0},
    {4620, 0, 0, 0},
    {4629, 9, 0, 9},
    {4630, 10, 0, 9},
    {4631, 11, 0, 9},
    {4621, 1, 0, 0},
    {4622, 2, 0, 0},
    {11550, 6930, 0, 6930},
    {11551, 6931, 1, 6930},
    {20000, 15380, 8450, 6930},
    {5000.5L, 380.5L, 0, 378.5L},
    {4630.5L, 10.5L, 0, 6.5L},
    {4621.5L, 1.5L, 0, 0.5L},
    {4622.5L, 2.5L, 0, 0.5L},
    {4620.4L, 4620.4L - 4620, 0, 4620.4L - 4620},
    {4620.6L, 4620.6L - 4620, 0, 0},
    {4621.7L, 4621.7L - 4620, 0, 0},
    {-50, 0, 0, 0},
};

TEST(CalculateTest, NetWageDividesIntoFullySeizablePartAndThirds) {
    for (const DivisionCase &c : DivisionCases) {
        TCalculate engine;
        SetHousehold(engine, Subsistence, Municipality, Housing, Persons);
        engine.SetNetEarnings(c.net);
        engine.CalcConfiscation();
        engine.CalcClaims();
        const Amount third = c.rest * OneThird;
        EXPECT_EQ(engine.GetSubsistenceWithoutNCT(), c.withoutNCT) << static_cast<double>(c.net);
        EXPECT_EQ(engine.GetFullConfiscate(), c.full) << static_cast<double>(c.net);
        EXPECT_EQ(engine.GetRestOfSubsistence(), c.rest) << static_cast<double>(c.net);
        EXPECT_EQ(engine.GetTretRestOfSubsistence(), third) << static_cast<double>(c.net);
        EXPECT_EQ(engine.GetPriorityClaim(), third + c.full) << static_cast<double>(c.net);
        EXPECT_EQ(engine.GetNoPriorityClaim(), third) << static_cast<double>(c.net);
        EXPECT_EQ(engine.GetNCFNetEarnings(), c.net - (third + c.full + third))
            << static_cast<double>(c.net);
    }
}

TEST(CalculateTest, RestNeverEndsBelowZero) {
    for (Amount net = 4620; net < 4640; net += 0.01L) {
        TCalculate engine;
        SetHousehold(engine, Subsistence, Municipality, Housing, Persons);
        engine.SetNetEarnings(net);
        engine.CalcConfiscation();
        EXPECT_GE(engine.GetRestOfSubsistence(), 0) << static_cast<double>(net);
    }
}

TEST(CalculateTest, OverflowInTheClaimStepsRaisesOverflow) {
    TCalculate engine;
    SetHousehold(engine, Subsistence, Municipality, Housing, Persons);
    engine.SetNetEarnings(1.1e4932L);
    engine.CalcConfiscation();
    engine.CalcClaims();
    EXPECT_THROW(engine.SetNoPriorityClaimAmount(-1.1e4932L), EOverflow);
}

TEST(CalculateTest, NonFiniteInputsRaiseInsteadOfSpreading) {
    TCalculate engine;
    SetHousehold(engine, Subsistence, Municipality, Housing, Persons);
    engine.SetNetEarnings(std::numeric_limits<Amount>::infinity());
    EXPECT_THROW(engine.CalcConfiscation(), EOverflow);
    engine.SetNetEarnings(std::numeric_limits<Amount>::quiet_NaN());
    EXPECT_THROW(engine.CalcConfiscation(), EInvalidOp);
    engine.SetNetEarnings(20000);
    engine.CalcConfiscation();
    engine.CalcClaims();
    EXPECT_THROW(engine.SetPriorityClaimAmount(std::numeric_limits<Amount>::quiet_NaN()),
                 EInvalidOp);
}

TEST(CalculateTest, AmountsTooLargeToRoundRaiseInvalidOpInsteadOfHanging) {
    TCalculate engine;
    SetHousehold(engine, 1e30L, Municipality, Housing, Persons);
    EXPECT_THROW(engine.CalcNCT(), EInvalidOp);

    // Without the debtor's amount the total is 0, and the rest to lower is the huge subtotal,
    // where subtracting 1 changes nothing.
    SetHousehold(engine, 1e30L, Municipality, Housing, Persons, false);
    engine.SetNetEarnings(1e31L);
    EXPECT_THROW(engine.CalcConfiscation(), EInvalidOp);
}

TEST(CalculateTest, EngineWorksOnAfterAnError) {
    TCalculate engine;
    SetHousehold(engine, Subsistence, Municipality, Housing, Persons);
    engine.SetNetEarnings(std::numeric_limits<Amount>::infinity());
    EXPECT_THROW(engine.CalcConfiscation(), EOverflow);

    engine.SetNetEarnings(20000);
    engine.CalcConfiscation();
    engine.CalcClaims();
    EXPECT_EQ(engine.GetFullConfiscate(), 8450);
    EXPECT_EQ(engine.GetNCFNetEarnings(), 6930);
}

} // namespace
