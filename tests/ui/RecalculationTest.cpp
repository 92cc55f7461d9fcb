// The recalculation pass: the order in which it drives the engine and shows results, and the
// covers of claims that follow from that order, compared exactly.
#include "Recalculation.h"
#include "Errors.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace {

using enum TResultField;

// Records every result shown and keeps the latest value of each field.
class TRecorder : public TResultDisplay {
public:
    // Keeps both views of a pass: Shown grows by one entry per call, repeats included, while
    // Latest holds only the newest value of each field.
    void Show(TResultField field, Amount value) override {
        Shown.emplace_back(field, value);
        Latest[static_cast<int>(field)] = value;
        // The value is stored before the hook runs, so a pass started inside the hook can write
        // newer values without this call overwriting them afterwards. An empty std::function
        // throws when called, hence the test.
        if (OnShow)
            OnShow(field);
    }
    Amount operator[](TResultField field) const { return Latest[static_cast<int>(field)]; }

    std::vector<std::pair<TResultField, Amount>> Shown;
    // Indexed by the numeric value of TResultField; a field that was never shown reads as zero.
    std::array<Amount, ResultFieldCount> Latest{};
    std::function<void(TResultField)> OnShow;
};

// The inputs of the window's fixed layout: municipality 2, rented flat, one person, the debtor's
// amount ticked.
TPassInputs WindowInputs(Amount net = 0, Amount priority = 0, Amount other = 0, bool wife = false,
                         int32_t kids = 0, int32_t person = 0) {
    TPassInputs inputs;
    inputs.NetEarnings = net;
    inputs.Domicial = 2;
    inputs.Living = 1;
    // Here 0 stands for the one-person household. The person argument goes to the separate Person
    // field and leaves this one alone.
    inputs.PersonInHome = 0;
    inputs.Deptor = true;
    inputs.Wife = wife;
    inputs.Kids = kids;
    inputs.Person = person;
    inputs.PriorityClaimAmount = priority;
    inputs.NoPriorityClaimAmount = other;
    return inputs;
}

TEST(RecalculationTest, ShowsEveryResultRightAfterItsStepInTheWindowsOrder) {
    TCalculate engine;
    TRecorder display;
    Recalculate(engine, WindowInputs(), display);
    // The subsistence minimum once before the housing step, then every field in the order of
    // TResultField, which is the order of the steps.
    std::vector<TResultField> expected = {ESubsistence};
    // Relies on the enumerators running from 0 to ResultFieldCount - 1 without gaps. ESubsistence
    // is therefore expected twice, and the list is one longer than ResultFieldCount.
    for (int field = 0; field < ResultFieldCount; ++field)
        expected.push_back(static_cast<TResultField>(field));
    // Stops the test on a length mismatch, since the loop below indexes both lists by the same i.
    ASSERT_EQ(display.Shown.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(display.Shown[i].first, expected[i]) << i;
}

// The expected figures build on one another: 3126 + 3804 = 6930, and two thirds of that is the
// non-seizable 4620.
TEST(RecalculationTest, StartUpInputsGiveTheNonSeizableAmountsAndZeroElsewhere) {
    TCalculate engine;
    TRecorder display;
    PrepareEngine(engine, display);
    ASSERT_EQ(display.Shown.size(), 1u);
    EXPECT_EQ(display[ESubsistence], 3126);

    Recalculate(engine, WindowInputs(), display);
    EXPECT_EQ(display[ESubsistence], 3126);
    EXPECT_EQ(display[ESpendingOnLiving], 3804);
    EXPECT_EQ(display[ESubTotal], 6930);
    EXPECT_EQ(display[EDeptor], 4620);
    EXPECT_EQ(display[ENCT], 4620);
    // Depends on the enum order: every field from ESubsistenceWithoutNCT to the end must be zero
    // for a zero wage. A field inserted before it needs a check of its own above.
    for (int field = static_cast<int>(ESubsistenceWithoutNCT); field < ResultFieldCount; ++field)
        EXPECT_EQ(display.Latest[field], 0) << field;
}

// Amounts are positional, so their order matters. In every row takeHome is net less both covers,
// for example 20000 - 5000 - 8070 = 6930; the rests are not stored because the test derives them
// from the totals and covers.
struct ClaimCase {
    const char *what;
    Amount net, priority, other;
    Amount priorityCover, otherCover, takeHome;
};

// Settled results (a second pass with the same inputs). Net 20000: non-seizable 4620, fully
// seizable 8450, a third of the rest 2310; priority claims may take 10760, other claims 2310.
const ClaimCase ClaimCases[] = {
    {"no claims", 20000, 0, 0, 0, 0, 20000},
    {"other claims only take their third and the fully seizable part", 20000, 0, 20000, 0, 10760,
     9240},
    {"priority claims only take up to two thirds and the fully seizable part", 20000, 20000, 0,
     13070, 0, 6930},
    {"priority claims within their third leave the fully seizable part", 20000, 2000, 20000, 2000,
     10760, 7240},
    {"priority claims above their third", 20000, 5000, 20000, 5000, 8070, 6930},
    {"priority claims take everything they may", 20000, 10760, 20000, 10760, 2310, 6930},
    {"priority total equal to the raised amount", 20000, 13070, 0, 13070, 0, 6930},
    {"other total equal to what it may take", 20000, 0, 10760, 0, 10760, 9240},
    {"wage below the non-seizable total", 3000, 500, 700, 0, 0, 3000},
    {"wage equal to the non-seizable total", 4620, 500, 700, 0, 0, 4620},
    {"zero wage", 0, 500, 700, 0, 0, 0},
};

TEST(RecalculationTest, SettledCoversOfClaims) {
    for (const ClaimCase &c : ClaimCases) {
        // A new engine for each row keeps the priority total of one row from reaching the next.
        TCalculate engine;
        TRecorder display;
        Recalculate(engine, WindowInputs(c.net, c.priority, c.other), display);
        // The first pass still works with the engine's initial priority total of 0. Without this
        // second one, the row with priority claims of 5000 would show an other cover of 10760
        // instead of 8070.
        Recalculate(engine, WindowInputs(c.net, c.priority, c.other), display);
        EXPECT_EQ(display[EPriorityClaimCover], c.priorityCover) << c.what;
        EXPECT_EQ(display[ENoPriorityClaimCover], c.otherCover) << c.what;
        EXPECT_EQ(display[EPriorityClaimRest], c.priority - c.priorityCover) << c.what;
        EXPECT_EQ(display[ENoPriorityClaimRest], c.other - c.otherCover) << c.what;
        EXPECT_EQ(display[ENetEarningsTakeHome], c.takeHome) << c.what;
    }
}

// A single pass without claims. The display must hold the amounts from before the raise, 8450 +
// 2310 = 10760 and 2310, while the engine's getters afterwards return the raised ones.
TEST(RecalculationTest, SeizableAmountsAreShownBeforeTheCoverStepsRaiseThem) {
    TCalculate engine;
    TRecorder display;
    Recalculate(engine, WindowInputs(20000), display);
    EXPECT_EQ(display[EPriorityClaim], 10760);
    EXPECT_EQ(display[ENoPriorotyClaim], 2310);
    EXPECT_EQ(display[ENCFNetEarnings], 6930);
    // With no claims the other claims' amount gains the fully seizable part, and the priority
    // amount then gains all of the other claims' amount.
    EXPECT_EQ(engine.GetNoPriorityClaim(), 2310 + 8450);
    // Shows that the other claims' amount is raised first: the priority amount gains the already
    // raised 10760, not the bare 2310.
    EXPECT_EQ(engine.GetPriorityClaim(), 10760 + 10760);
}

TEST(RecalculationTest, OtherClaimsFollowANewPriorityTotalOnePassLate) {
    TCalculate engine;
    TRecorder display;
    // Leaves a priority total of 0 in the engine, which the next pass will still use for the other
    // claims.
    Recalculate(engine, WindowInputs(20000, 0, 20000), display);

    Recalculate(engine, WindowInputs(20000, 5000, 20000), display);
    // Still the cover for a priority total of 0. Together with the new 5000 it deducts 15760, so
    // the take-home of 4240 falls below the 6930 that a settled pass leaves.
    EXPECT_EQ(display[ENoPriorityClaimCover], 10760);
    EXPECT_EQ(display[ENoPriorityClaimRest], 9240);
    EXPECT_EQ(display[EPriorityClaimCover], 5000);
    EXPECT_EQ(display[ENetEarningsTakeHome], 4240);

    Recalculate(engine, WindowInputs(20000, 5000, 20000), display);
    // Now the 5000 counts: 13070 may be seized in all, which leaves 8070 for the other claims.
    EXPECT_EQ(display[ENoPriorityClaimCover], 8070);
    EXPECT_EQ(display[ENoPriorityClaimRest], 11930);
    EXPECT_EQ(display[ENetEarningsTakeHome], 6930);

    // A third pass with the same inputs must change nothing, so two passes are enough to settle.
    const auto settled = display.Latest;
    Recalculate(engine, WindowInputs(20000, 5000, 20000), display);
    EXPECT_EQ(display.Latest, settled);
}

TEST(RecalculationTest, SettledCoversStayWithinWhatMayBeSeized) {
    const Amount nets[] = {0, 4620, 4621.7L, 5000.5L, 11550, 11551, 20000, 54321.09L};
    const Amount claims[] = {0, 1, 126.5L, 2310, 5000, 10760, 13070, 100000};
    // Runs 8 x 8 x 8 x 2 = 1024 combinations, each on its own engine, and checks how the shown
    // results relate to each other and to the inputs instead of fixed figures.
    for (Amount net : nets)
        for (Amount priority : claims)
            for (Amount other : claims)
                for (bool wife : {false, true}) {
                    TCalculate engine;
                    TRecorder display;
                    const TPassInputs inputs = WindowInputs(net, priority, other, wife, 1);
                    Recalculate(engine, inputs, display);
                    // The limits below hold for settled results only; a first pass may deduct too
                    // much, as the test of the late priority total shows.
                    Recalculate(engine, inputs, display);
                    const Amount covers =
                        display[EPriorityClaimCover] + display[ENoPriorityClaimCover];
                    // The casts to double affect only the failure message; the comparisons use the
                    // full Amount.
                    const auto where = ::testing::Message()
                                       << static_cast<double>(net) << ' '
                                       << static_cast<double>(priority) << ' '
                                       << static_cast<double>(other) << ' ' << wife;
                    EXPECT_LE(covers, display[EPriorityClaim] + display[ENoPriorotyClaim]) << where;
                    EXPECT_GE(display[ENetEarningsTakeHome], display[ENCFNetEarnings]) << where;
                    EXPECT_GE(display[EPriorityClaimCover], 0) << where;
                    EXPECT_GE(display[ENoPriorityClaimCover], 0) << where;
                    EXPECT_LE(display[EPriorityClaimCover], priority) << where;
                    EXPECT_LE(display[ENoPriorityClaimCover], other) << where;
                }
}

TEST(RecalculationTest, ANestedPassLeavesTheOuterPassResultsShown) {
    const TPassInputs inputs = WindowInputs(20000, 5000, 20000, true, 2, 1);
    TCalculate plainEngine;
    TRecorder plain;
    Recalculate(plainEngine, inputs, plain);

    TCalculate engine;
    TRecorder nesting;
    bool nested = false;
    nesting.OnShow = [&](TResultField field) {
        if (field == ESubsistence && !nested) {
            // Set before the nested call, because that pass shows ESubsistence too and would
            // otherwise start another one without end.
            nested = true;
            Recalculate(engine, inputs, nesting);
        }
    };
    Recalculate(engine, inputs, nesting);
    EXPECT_TRUE(nested);
    // Both passes must run to their end. The nested one starts at the outer pass's first result,
    // so the outer pass shows its remaining fields last and its values are the ones that stay.
    EXPECT_EQ(nesting.Shown.size(), 2 * plain.Shown.size());
    // The nested pass saw the previous priority total of 0 and the outer one the nested pass's.
    Recalculate(plainEngine, inputs, plain);
    // Nesting must therefore end like two passes run one after the other.
    EXPECT_EQ(nesting.Latest, plain.Latest);
}

TEST(RecalculationTest, AnOverflowingClaimTotalRaisesOverflowAndLaterPassesRecover) {
    TCalculate engine;
    TRecorder display;
    // Each total alone fits an 80-bit extended value, whose largest is about 1.19e4932, but
    // subtracting the negative one from the other would give 2.2e4932.
    EXPECT_THROW(Recalculate(engine, WindowInputs(1.1e4932L, 0, -1.1e4932L), display), EOverflow);
    // Reuses the engine that threw. This pass replaces the priority total it works from, and the
    // next one gives the settled take-home.
    Recalculate(engine, WindowInputs(20000, 5000, 20000), display);
    Recalculate(engine, WindowInputs(20000, 5000, 20000), display);
    EXPECT_EQ(display[ENetEarningsTakeHome], 6930);
}

} // namespace
