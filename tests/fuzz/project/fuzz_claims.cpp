// The claims reader and the batch of claims: any bytes give claims or a refusal from the reader,
// and from the batch results or messages, never a crash, a hang or an overflow; every line of
// the batch is accounted for once, in order, and every debtor divided or skipped. The first byte
// picks the reader or the batch, and the batch's output; the rest is the file.
#include "BatchFuzzSupport.h"
#include "ClaimsBatch.h"
#include "ClaimsInput.h"
#include "LawTable.h"
#include "PeriodRulesFixtures.h"
#include "TextForms.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char *kTarget = "fuzz_claims";

void Check(bool condition, const char *what) {
    FuzzCheck(condition, kTarget, what);
}

class TAccounting final : public TBatchObserver {
public:
    void OnLine(std::uint64_t lineNumber, TLineOutcome outcome, std::uint64_t) override {
        Check(lineNumber == Lines + 1, "a line skipped or reported twice");
        Lines = lineNumber;
        ++Count[static_cast<int>(outcome)];
    }
    std::uint64_t Lines = 0;
    std::uint64_t Count[4] = {};
};

void ClaimsFile(std::string_view file) {
    TMemorySource source(file);
    TLineReader reader(source);
    try {
        const std::vector<TClaim> claims = ReadClaimsFile(reader);
        Check(claims.size() <= MaxClaimCount, "more claims than the reader takes");
        for (const TClaim &claim : claims)
            Check(!claim.Name.empty() && IsPrintableUtf8(claim.Name), "a claim's bad name");
    } catch (const EClaimsText &error) {
        Check(IsPrintableUtf8(error.Message()), "a bad message");
    }
}

// A smaller bound on lines than the program's, so that the fuzzer reaches lines beyond it.
constexpr std::size_t kLongestLine = 16 * 1024;

// The period of 2026 and the administrator's amounts of the decree from 2014, for debtors in
// oddlužení.
const TLawTable &Table2026() {
    using namespace std::chrono;
    static const TPeriodRecord periods[] = {
        {year(2026) / January / 1, true, "", TDecidingDate::PayoutYearStart, Rules2026()}};
    static const TAdministratorRecord administrator[] = {{year(2014) / January / 1, Kc(750),
                                                          Kc(1125), Kc(750), true, Kc(1125),
                                                          Kc(150), Kc(225), 21}};
    static const TLawTable table =
        TLawTable::FromRecords(periods, year(2026) / December / 18, administrator);
    return table;
}

void ClaimsBatch(std::string_view file, bool json) {
    static const TGarnishmentCalculator calculator(Rules2026());
    TOnePeriod period(calculator);
    TBatchSettings settings{&period, json ? TBatchOutput::JsonLines : TBatchOutput::Csv};
    settings.Insolvency.Table = &Table2026();
    TMemorySource source(file);
    TLineReader reader(source, kLongestLine);
    TStringSink output;
    TStringSink errors;
    TAccounting accounting;
    const TBatchSummary summary = RunBatch(reader, settings, output, errors, &accounting);
    Check(summary.Lines == accounting.Lines, "the summary's lines differ from those reported");
    using enum TLineOutcome;
    const auto count = [&](TLineOutcome outcome) {
        return accounting.Count[static_cast<int>(outcome)];
    };
    Check(count(Header) + summary.Results + summary.Errors + summary.Blank == summary.Lines,
          "a line without an outcome");
    Check(count(Result) == summary.Results && count(Error) == summary.Errors,
          "the summary's counts differ from those reported");
    PrintableLines(output.Text(), kTarget, "bad output line");
    const std::uint64_t messages = PrintableLines(errors.Text(), kTarget, "bad message");
    if (!summary.Claims)
        return;
    Check(summary.Debtors + summary.DebtorsSkipped <= summary.Results + summary.Errors,
          "more debtors than lines");
    Check(messages >= summary.Errors && messages <= summary.Errors + summary.DebtorsSkipped,
          "messages differ from the bad lines and the debtors skipped");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    const std::string_view file(reinterpret_cast<const char *>(data + 1), size - 1);
    if ((data[0] & 1) != 0)
        ClaimsFile(file);
    else
        ClaimsBatch(file, (data[0] & 2) != 0);
    return 0;
}
