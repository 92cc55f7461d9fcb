// What the fuzz targets of the batches share: a check that ends the run, one period for every
// line, and the lines of an output checked to be printable.
#pragma once

#include "Batch.h"
#include "TextForms.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

/// Ends the run, naming the target and what failed, unless the condition holds.
inline void FuzzCheck(bool condition, const char *target, const char *what) {
    if (!condition) {
        std::fprintf(stderr, "%s: %s\n", target, what);
        std::abort();
    }
}

/// One period for every line, whatever its dates.
class TOnePeriod final : public TBatchPeriods {
public:
    explicit TOnePeriod(const TGarnishmentCalculator &calculator)
        : FPeriod{&calculator, "2026-01-01", "",
                  "",          "period",     std::chrono::year(2026) / std::chrono::January} {}
    const TBatchPeriod *ForLine(std::string_view, std::string_view, std::string &) override {
        return &FPeriod;
    }

private:
    TBatchPeriod FPeriod;
};

/// The lines of a text that ends each with "\n", each checked to be printable UTF-8.
inline std::uint64_t PrintableLines(const std::string &text, const char *target, const char *what) {
    std::uint64_t lines = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        FuzzCheck(end != std::string::npos, target, what);
        FuzzCheck(IsPrintableUtf8(std::string_view(text).substr(at, end - at)), target, what);
        at = end + 1;
        ++lines;
    }
    return lines;
}
