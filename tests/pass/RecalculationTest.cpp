// The recalculation pass: the order in which it drives the engine and shows results, and the
// covers of claims that follow from that order, compared exactly.
#include "Recalculation.h"
#include "FloatErrors.h"
#include "PassTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using enum TResultField;

TEST(RecalculationTest, ShowsEveryResultRightAfterItsStepInTheWindowsOrder) {
    TCalculate engine;
    TRecorder display;
    Recalculate(engine, WindowInputs(), display);
    // The subsistence minimum once before the housing step, then every field in the order of
    // TResultField, which is the order of the steps.
    std::vector<TResultField> expected = {ESubsistence};
    for (int field = 0; field < ResultFieldCount; ++field)
        expected.push_back(static_cast<TResultField>(field));
    ASSERT_EQ(display.Shown.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(display.Shown[i].first, expected[i]) << i;
}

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
    for (int field = static_cast<int>(ESubsistenceWithoutNCT); field < ResultFieldCount; ++field)
        EXPECT_EQ(display.Latest[field], 0) << field;
}

struct ClaimCase {
    const char *what;
    Amount net, priority, other;
    Amount priorityCover, otherCover, takeHome;
};

// Settled results, those of a second pass with the same inputs, which every pass shows. Net 20000:
// non-seizable 4620, fully seizable 8450, a third of the rest 2310; priority claims may take
// 10760, other claims 2310.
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

// The pass before leaves its priority total in the engine: none (a new engine), the same total,
// or another one.
TEST(RecalculationTest, EveryPassShowsTheSettledCoversOfClaims) {
    for (const ClaimCase &c : ClaimCases)
        for (const bool first : {true, false})
            for (const Amount previous : {c.priority, Amount(0), Amount(100000)}) {
                TCalculate engine;
                TRecorder display;
                if (!first)
                    Recalculate(engine, WindowInputs(c.net, false, 0, 0, previous, c.other),
                                display);
                Recalculate(engine, WindowInputs(c.net, false, 0, 0, c.priority, c.other), display);
                const auto where = ::testing::Message()
                                   << c.what << (first ? ", first pass" : ", after a total of ")
                                   << static_cast<double>(previous);
                EXPECT_EQ(display[EPriorityClaimCover], c.priorityCover) << where;
                EXPECT_EQ(display[ENoPriorityClaimCover], c.otherCover) << where;
                EXPECT_EQ(display[EPriorityClaimRest], c.priority - c.priorityCover) << where;
                EXPECT_EQ(display[ENoPriorityClaimRest], c.other - c.otherCover) << where;
                EXPECT_EQ(display[ENetEarningsTakeHome], c.takeHome) << where;
            }
}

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
    EXPECT_EQ(engine.GetPriorityClaim(), 10760 + 10760);
}

struct NewTotalCase {
    const char *what;
    TPassInputs before, after;
    Amount priorityCover, otherCover, otherRest, takeHome;
};

// Where the other claims' cover of the old total would deduct more than may be seized.
const NewTotalCase NewTotalCases[] = {
    {"net 20000, other claims 20000, priority 0 then 5000",
     WindowInputs(20000, false, 0, 0, 0, 20000), WindowInputs(20000, false, 0, 0, 5000, 20000),
     5000, 8070, 11930, 6930},
    // Seizable 19295 and 2310; decided with the old total, the take-home would be -2295.
    {"net 32000, spouse, two children, other claims 100000, priority 0 then 15000",
     WindowInputs(32000, true, 2, 0, 0, 100000), WindowInputs(32000, true, 2, 0, 15000, 100000),
     15000, 6605, 93395, 10395},
    // Priority claims may take 13070 here, not the whole 20000.
    {"net 20000, priority 0 then 20000", WindowInputs(20000),
     WindowInputs(20000, false, 0, 0, 20000), 13070, 0, 0, 6930},
};

TEST(RecalculationTest, ANewPriorityTotalCountsFromItsFirstPass) {
    for (const NewTotalCase &c : NewTotalCases) {
        TCalculate engine;
        TRecorder display;
        Recalculate(engine, c.before, display);
        display.Shown.clear();
        Recalculate(engine, c.after, display);
        EXPECT_EQ(display[EPriorityClaimCover], c.priorityCover) << c.what;
        EXPECT_EQ(display[EPriorityClaimRest], c.after.PriorityClaimAmount - c.priorityCover)
            << c.what;
        EXPECT_EQ(display[ENoPriorityClaimCover], c.otherCover) << c.what;
        EXPECT_EQ(display[ENoPriorityClaimRest], c.otherRest) << c.what;
        EXPECT_EQ(display[ENetEarningsTakeHome], c.takeHome) << c.what;
        EXPECT_LE(display[EPriorityClaimCover] + display[ENoPriorityClaimCover],
                  display[EPriorityClaim] + display[ENoPriorotyClaim])
            << c.what;
        // The claim steps that run unshown show nothing: 21 results, as in every pass.
        EXPECT_EQ(display.Shown.size(), 21u) << c.what;

        const auto settled = display.Latest;
        Recalculate(engine, c.after, display);
        EXPECT_EQ(display.Latest, settled) << c.what;
    }
}

// After a pass with no priority claims, the first pass with their total.
TEST(RecalculationTest, CoversStayWithinWhatMayBeSeized) {
    const Amount nets[] = {0, 4620, 4621.7L, 5000.5L, 11550, 11551, 20000, 54321.09L};
    const Amount claims[] = {0, 1, 126.5L, 2310, 5000, 10760, 13070, 100000};
    for (Amount net : nets)
        for (Amount priority : claims)
            for (Amount other : claims)
                for (bool wife : {false, true}) {
                    TCalculate engine;
                    TRecorder display;
                    Recalculate(engine, WindowInputs(net, wife, 1, 0, 0, other), display);
                    Recalculate(engine, WindowInputs(net, wife, 1, 0, priority, other), display);
                    const Amount covers =
                        display[EPriorityClaimCover] + display[ENoPriorityClaimCover];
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
    const TPassInputs inputs = WindowInputs(20000, true, 2, 1, 5000, 20000);
    TCalculate plainEngine;
    TRecorder plain;
    Recalculate(plainEngine, inputs, plain);

    TCalculate engine;
    TRecorder nesting;
    bool nested = false;
    nesting.OnShow = [&](TResultField field) {
        if (field == ESubsistence && !nested) {
            nested = true;
            Recalculate(engine, inputs, nesting);
        }
    };
    Recalculate(engine, inputs, nesting);
    EXPECT_TRUE(nested);
    EXPECT_EQ(nesting.Shown.size(), 2 * plain.Shown.size());
    EXPECT_EQ(nesting.Latest, plain.Latest);
}

TEST(RecalculationTest, AnOverflowingClaimTotalRaisesOverflowAndTheNextPassRecovers) {
    TCalculate engine;
    TRecorder display;
    EXPECT_THROW(Recalculate(engine, WindowInputs(1.1e4932L, false, 0, 0, 0, -1.1e4932L), display),
                 EOverflow);
    Recalculate(engine, WindowInputs(20000, false, 0, 0, 5000, 20000), display);
    EXPECT_EQ(display[ENetEarningsTakeHome], 6930);
}

} // namespace
