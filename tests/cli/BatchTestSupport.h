// What the tests of the batches share: a run of a batch over a text, with the outcome of every
// line as the batch reports it, under one period for every line that gives no dates.
#pragma once

#include "Batch.h"
#include "LineReader.h"
#include "Streams.h"
#include "WagePeriods.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TRecorder final : public TBatchObserver {
public:
    void OnLine(std::uint64_t lineNumber, TLineOutcome outcome, std::uint64_t) override {
        Outcomes.emplace_back(lineNumber, outcome);
    }
    std::vector<std::pair<std::uint64_t, TLineOutcome>> Outcomes;
};

struct TRun {
    std::string Output;
    std::string Errors;
    TBatchSummary Summary;
    std::vector<std::pair<std::uint64_t, TLineOutcome>> Outcomes;
};

/// The batch over `input`, lines of at most `maxLineLength` bytes, every line without dates
/// under the period that contains `periodDay` (as `periodOption` would ask for it), on
/// 18 December 2026; oddlužení by the built-in table.
inline TRun RunBatchText(std::string_view input, std::size_t maxLineLength,
                         std::chrono::year_month_day periodDay, const char *periodOption,
                         std::optional<TBatchOutput> output,
                         std::optional<TCsvStyle> style = std::nullopt,
                         TBatchInsolvency insolvency = {},
                         std::optional<TFirstInLine> first = std::nullopt) {
    using namespace std::chrono;
    TMemorySource source(input);
    TLineReader reader(source, maxLineLength);
    TStringSink out;
    TStringSink errors;
    TRecorder recorder;
    const TLawTable &table = TLawTable::BuiltIn();
    TWagePeriods periods(
        table, 2026y / December / 18,
        {std::nullopt, std::nullopt, "", "", table.ForDay(periodDay), periodOption}, errors);
    insolvency.Table = &table;
    const TBatchSummary summary = RunBatch(
        reader, TBatchSettings{&periods, output, style, first, insolvency}, out, errors, &recorder);
    return {out.Text(), errors.Text(), summary, recorder.Outcomes};
}
