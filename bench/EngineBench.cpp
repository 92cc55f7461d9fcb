// One complete recalculation pass on the engine, with results handed to a display that keeps
// them, so nothing is optimised away.
#include "Recalculation.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

class TSink : public TResultDisplay {
public:
    void Show(TResultField field, Amount value) override {
        Values[static_cast<int>(field)] = value;
    }
    std::array<Amount, ResultFieldCount> Values{};
};

void BM_Pass(benchmark::State &state) {
    TCalculate engine;
    TSink display;
    TPassInputs inputs;
    inputs.Domicial = 2;
    inputs.Living = 1;
    inputs.Deptor = true;
    inputs.Wife = true;
    inputs.Kids = 2;
    inputs.PriorityClaimAmount = 5000;
    inputs.NoPriorityClaimAmount = 20000;
    Amount net = 20000;
    for (auto _ : state) {
        inputs.NetEarnings = net;
        Recalculate(engine, inputs, display);
        benchmark::DoNotOptimize(display.Values);
        net = net < 60000 ? net + 0.01L : 20000;
    }
}
BENCHMARK(BM_Pass);

} // namespace

BENCHMARK_MAIN();
