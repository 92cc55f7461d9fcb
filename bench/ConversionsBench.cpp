// The amount text and the reading of amounts against the C library: glibc's snprintf and strtold
// on the same values are the yardstick, each conversion paired with its floor in turns.
#include "Conversions.h"
#include "Paired.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::vector<long double> &TypicalAmounts() {
    static const std::vector<long double> amounts = {
        0.0L,    3126.0L, 12345.67L, 4620.0L, 0.125L, 1e16L, 2310.0L + 1.0L / 3, 3804.0L * 2 / 3,
        99.996L, 25000.5L};
    return amounts;
}

const std::vector<std::u16string> &TypicalTexts() {
    static const std::vector<std::u16string> texts = {u"0,00",    u"3126,00", u"12345,67",
                                                      u"4620",    u"0,125",   u"1E16",
                                                      u"2310,33", u"25000,5", u"99,99"};
    return texts;
}

void FloatToTextTypical(benchmark::State &state) {
    SetDecimalSeparator(u',');
    const auto &amounts = TypicalAmounts();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FloatToText(amounts[i], 16, 2));
        i = i + 1 == amounts.size() ? 0 : i + 1;
    }
}

void SnprintfTypical(benchmark::State &state) {
    const auto &amounts = TypicalAmounts();
    size_t i = 0;
    char buffer[64];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.2Lf", amounts[i]));
        benchmark::ClobberMemory();
        i = i + 1 == amounts.size() ? 0 : i + 1;
    }
}

// Tiny, huge and subnormal values take the big-number path, and are written in the scientific
// form with 18 significant digits before they are cut, as "%.17Le" writes them.
const long double ExtremeAmounts[] = {1e-300L, 1e300L, 1e-4940L, 1.18e4932L};

void FloatToTextExtremes(benchmark::State &state) {
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FloatToText(ExtremeAmounts[i], 16, 2));
        i = (i + 1) % 4;
    }
}

void SnprintfExtremes(benchmark::State &state) {
    size_t i = 0;
    char buffer[64];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.17Le", ExtremeAmounts[i]));
        benchmark::ClobberMemory();
        i = (i + 1) % 4;
    }
}

void TextToAmountTypical(benchmark::State &state) {
    SetDecimalSeparator(u',');
    const auto &texts = TypicalTexts();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextToAmount(texts[i]));
        i = i + 1 == texts.size() ? 0 : i + 1;
    }
}

void StrtoldTypical(benchmark::State &state) {
    std::vector<std::string> texts;
    for (const std::u16string &text : TypicalTexts()) {
        std::string ascii(text.begin(), text.end());
        for (char &c : ascii)
            if (c == ',')
                c = '.';
        texts.push_back(ascii);
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::strtold(texts[i].c_str(), nullptr));
        i = i + 1 == texts.size() ? 0 : i + 1;
    }
}

void TextToAmountLong(benchmark::State &state) {
    // 25 significant digits and a far exponent take the big-number path.
    SetDecimalSeparator(u',');
    const std::u16string texts[] = {u"1234567890,123456789012345", u"1,5e-300", u"7e4000"};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextToAmount(texts[i]));
        i = (i + 1) % 3;
    }
}

void StrtoldLong(benchmark::State &state) {
    const char *texts[] = {"1234567890.123456789012345", "1.5e-300", "7e4000"};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::strtold(texts[i], nullptr));
        i = (i + 1) % 3;
    }
}

} // namespace

int main(int argc, char **argv) {
    return RunPaired(
        argc, argv,
        {{"float_to_text_typical", FloatToTextTypical, "snprintf_typical", SnprintfTypical},
         {"float_to_text_extremes", FloatToTextExtremes, "snprintf_extremes", SnprintfExtremes},
         {"text_to_amount_typical", TextToAmountTypical, "strtold_typical", StrtoldTypical},
         {"text_to_amount_long", TextToAmountLong, "strtold_long", StrtoldLong}},
        10);
}
