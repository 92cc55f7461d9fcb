// The exact engine: one calculation with the period prepared for each, and with the period
// prepared once as a batch does, at the values of 2026 (a fee, the four-executions rule).
#include "Garnishment.h"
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
void BM_CalculateGarnishment(benchmark::State &state) {
    const TPeriodRules rules = Rules2026();
    TGarnishmentInputs inputs = Inputs();
    THaler step = 0;
    for (auto _ : state) {
        inputs.NetWage = 1'500'000 + step;
        benchmark::DoNotOptimize(CalculateGarnishment(rules, inputs));
        step = (step + 1) % 5'000'000;
    }
}
BENCHMARK(BM_CalculateGarnishment);

void BM_PreparedCalculator(benchmark::State &state) {
    const TGarnishmentCalculator calculator(Rules2026());
    TGarnishmentInputs inputs = Inputs();
    THaler step = 0;
    for (auto _ : state) {
        inputs.NetWage = 1'500'000 + step;
        benchmark::DoNotOptimize(calculator.Calculate(inputs));
        step = (step + 1) % 5'000'000;
    }
}
BENCHMARK(BM_PreparedCalculator);

} // namespace

BENCHMARK_MAIN();
