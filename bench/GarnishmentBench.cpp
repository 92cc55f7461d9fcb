// The exact engine: one calculation with nothing prepared, measured against its floor, the same
// calculation by a calculator whose period was prepared once as a batch prepares it, at the
// values of 2026 (a fee, the four-executions rule).
#include "Garnishment.h"
#include "Paired.h"
#include "PeriodRulesFixtures.h"

#include <benchmark/benchmark.h>

namespace {

TGarnishmentInputs Inputs() {
    TGarnishmentInputs inputs;
    inputs.Children = 2;
    inputs.PriorityClaims = 500'000;
    inputs.OtherClaims = 10'000'000;
    return inputs;
}

// Wages from 15 000 Kč upwards in steps of a haléř, so that no two calculations are alike.
template <class F> void Calculations(benchmark::State &state, F &&calculate) {
    TGarnishmentInputs inputs = Inputs();
    THaler step = 0;
    for (auto _ : state) {
        inputs.NetWage = 1'500'000 + step;
        benchmark::DoNotOptimize(calculate(inputs));
        step = (step + 1) % 5'000'000;
    }
}

void BM_CalculateGarnishment(benchmark::State &state) {
    const TPeriodRules rules = Rules2026();
    Calculations(state, [&](const TGarnishmentInputs &inputs) {
        return CalculateGarnishment(rules, inputs);
    });
}

void BM_PreparedCalculator(benchmark::State &state) {
    const TGarnishmentCalculator calculator(Rules2026());
    Calculations(state,
                 [&](const TGarnishmentInputs &inputs) { return calculator.Calculate(inputs); });
}

} // namespace

int main(int argc, char **argv) {
    return RunPaired(argc, argv,
                     {{"single_calculation", BM_CalculateGarnishment, "prepared_calculator",
                       BM_PreparedCalculator}},
                     20);
}
