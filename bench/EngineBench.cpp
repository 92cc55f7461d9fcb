// One complete recalculation pass on the engine, with results handed to a display that keeps
// them, against its floor: a straight-line function of the same arithmetic on long double, with
// no engine object, no checks of the results and no display, that gives the same twenty results.
#include "FloatEnvironment.h"
#include "Paired.h"
#include "Recalculation.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using TResults = std::array<Amount, ResultFieldCount>;

class TSink final : public TResultDisplay {
public:
    void Show(TResultField field, Amount value) override {
        Values[static_cast<int>(field)] = value;
    }
    TResults Values{};
};

// Rounds in the current mode, nearest with ties to even, as the engine does.
inline int64_t Nearest(Amount value) {
    int64_t result;
    asm("fistpll %0" : "=m"(result) : "t"(value) : "st");
    return result;
}

inline Amount Whole(Amount value) {
    const int64_t nearest = Nearest(value);
    if (value >= 0 && static_cast<Amount>(nearest) > value)
        return static_cast<Amount>(nearest - 1);
    if (value < 0 && static_cast<Amount>(nearest) < value)
        return static_cast<Amount>(nearest + 1);
    return static_cast<Amount>(nearest);
}

// The pass's arithmetic in one line of steps, for inputs that the pass before had too.
__attribute__((noinline)) void Floor(const TPassInputs &in, TResults &out) {
    using enum TResultField;
    const auto at = [&out](TResultField field) -> Amount & { return out[static_cast<int>(field)]; };
    const Amount subsistence = SubsistenceMinimum;
    const Amount housing = HousingCostTable[in.Living][in.PersonInHome][in.Domicial];
    const Amount subTotal = housing + subsistence;
    const Amount deptor = in.Deptor ? subTotal * TwoThirds : 0;
    const Amount wife = in.Wife ? deptor * 0.25L : 0;
    const Amount kids = deptor * 0.25L * in.Kids;
    const Amount person = deptor * 0.25L * in.Person;
    Amount nct = deptor + wife + kids + person;
    if (nct != 0)
        nct = Nearest(nct * 100.0L) / 100.0L;
    const Amount whole = Whole(nct);
    nct = nct != whole ? whole + 1.0L : whole;
    const Amount withoutNct = in.NetEarnings < nct ? 0 : in.NetEarnings - nct;
    const Amount full = withoutNct < subTotal ? 0 : withoutNct - subTotal;
    Amount rest = withoutNct - full;
    if (subTotal <= rest)
        rest = subTotal;
    if (rest > 0) {
        const Amount excess = static_cast<Amount>(Nearest(rest) % 3);
        rest = rest - excess < 0 ? 0 : rest - excess;
    }
    const Amount third = rest * OneThird;
    Amount priority = full > 0 ? third + full : third;
    Amount other = third;
    at(ESubsistence) = subsistence;
    at(ESpendingOnLiving) = housing;
    at(ESubTotal) = subTotal;
    at(EDeptor) = deptor;
    at(EWife) = wife;
    at(EKids) = kids;
    at(EPerson) = person;
    at(ENCT) = nct;
    at(ESubsistenceWithoutNCT) = withoutNct;
    at(EFullConfiscate) = full;
    at(ERestOfSubsistence) = rest;
    at(ETretRestOfSubsistence) = third;
    at(EPriorityClaim) = priority;
    at(ENoPriorotyClaim) = other;
    at(ENCFNetEarnings) = in.NetEarnings - (priority + other);
    if (const Amount unused = priority - in.PriorityClaimAmount; unused >= 0)
        other = other + (unused <= full ? unused : full);
    const Amount otherCover = other >= in.NoPriorityClaimAmount ? in.NoPriorityClaimAmount : other;
    at(ENoPriorityClaimCover) = otherCover;
    at(ENoPriorityClaimRest) = in.NoPriorityClaimAmount - otherCover;
    if (const Amount unused = other - in.NoPriorityClaimAmount; unused >= 0)
        priority = unused + priority;
    const Amount priorityCover =
        priority >= in.PriorityClaimAmount ? in.PriorityClaimAmount : priority;
    at(EPriorityClaimCover) = priorityCover;
    at(EPriorityClaimRest) = in.PriorityClaimAmount - priorityCover;
    at(ENetEarningsTakeHome) = in.NetEarnings - (priorityCover + otherCover);
}

TPassInputs BusyInputs() {
    TPassInputs inputs;
    inputs.Domicial = 2;
    inputs.Living = 1;
    inputs.Deptor = true;
    inputs.Wife = true;
    inputs.Kids = 2;
    inputs.PriorityClaimAmount = 5000;
    inputs.NoPriorityClaimAmount = 20000;
    return inputs;
}

// The nets that both sides go through, a cent at a time.
Amount NextNet(Amount net) {
    return net < 60000 ? net + 0.01L : 20000;
}

// The floor is only a floor if it gives what the pass gives, bit for bit.
bool FloorAgreesWithThePass() {
    TCalculate engine;
    TSink display;
    TPassInputs inputs = BusyInputs();
    engine.SetPriorityClaimAmount(inputs.PriorityClaimAmount);
    Amount net = 20000;
    for (int i = 0; i < 200000; ++i, net = NextNet(net)) {
        inputs.NetEarnings = net;
        Recalculate(engine, inputs, display);
        TResults floor{};
        Floor(inputs, floor);
        if (floor != display.Values) {
            std::fprintf(stderr, "the floor differs from the pass at a net of %.2Lf\n", net);
            return false;
        }
    }
    return true;
}

void BM_Pass(benchmark::State &state) {
    TCalculate engine;
    TSink display;
    TPassInputs inputs = BusyInputs();
    Amount net = 20000;
    for (auto _ : state) {
        inputs.NetEarnings = net;
        Recalculate(engine, inputs, display);
        benchmark::DoNotOptimize(display.Values);
        net = NextNet(net);
    }
}

void BM_StraightLineFloor(benchmark::State &state) {
    TResults results{};
    TPassInputs inputs = BusyInputs();
    Amount net = 20000;
    for (auto _ : state) {
        inputs.NetEarnings = net;
        Floor(inputs, results);
        benchmark::DoNotOptimize(results);
        net = NextNet(net);
    }
}

} // namespace

int main(int argc, char **argv) {
    InitFloatEnvironment();
    if (!FloorAgreesWithThePass())
        return EXIT_FAILURE;
    return RunPaired(argc, argv, {{"pass", BM_Pass, "straight_line_floor", BM_StraightLineFloor}},
                     20);
}
