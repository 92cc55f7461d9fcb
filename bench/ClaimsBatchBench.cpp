// The batch of claims of pradolin-calc against the plain batch of the same debtors. The debtors
// (200 000, or as many as the first argument says) are written three times into the system's
// temporary folder: as a plain batch file, a line each with the total of their claims in `other`;
// in the long form, a line for each of their three claims; as JSON Lines, a line each with its
// claims; and in the long form again, each debtor in oddlužení decided in 2022, whose plan runs its
// 5 years (or ends after 3) month by month. The plain batch and each batch of
// claims then run in turns over them, the results going to /dev/null; prints lines per second of
// each and the ratio of each batch of claims to the plain batch, with the number of paired runs.
#include "Batch.h"
#include "ClaimsBatch.h"
#include "LawTable.h"
#include "WagePeriods.h"

#include "BatchBenchSupport.h"
#include "Timing.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono;

constexpr int kPairedRuns = 7;
constexpr int kClaimsPerDebtor = 3;

[[noreturn]] void Fail(const char *what) {
    std::perror(what);
    std::exit(1);
}

std::string Crowns(long haler) {
    return std::to_string(haler / 100) + '.' + static_cast<char>('0' + haler % 100 / 10) +
           static_cast<char>('0' + haler % 10);
}

struct TDebtorLine {
    std::string Id;
    long Net;
    int Children;
    long Owed[kClaimsPerDebtor];
};

class TFile {
public:
    TFile() : FName((std::filesystem::temp_directory_path() / "pradolin-claims-XXXXXX").string()) {
        FDescriptor = ::mkstemp(FName.data());
        if (FDescriptor < 0)
            Fail("mkstemp");
    }
    ~TFile() { ::unlink(FName.c_str()); }
    TFile(const TFile &) = delete;
    TFile &operator=(const TFile &) = delete;

    void Write(std::string &block, bool last) {
        if (block.size() < (1 << 20) && !last)
            return;
        if (::write(FDescriptor, block.data(), block.size()) != static_cast<ssize_t>(block.size()))
            Fail("write");
        block.clear();
        if (last)
            ::close(FDescriptor);
    }
    const std::string &Name() const noexcept { return FName; }

private:
    std::string FName;
    int FDescriptor;
};

const char *const kKinds[kClaimsPerDebtor] = {"maintenance", "priority", "other"};
const char *const kDelivered[kClaimsPerDebtor] = {"2025-02-01", "2025-05-12", "2025-09-15"};

// The four files of the same debtors.
void WriteFiles(long debtors, TFile &plain, TFile &longForm, TFile &json, TFile &insolvency) {
    std::mt19937_64 random(20261218);
    std::string p = "id,net,children,other,executions\n";
    std::string l = "id,net,children,name,kind,delivered,amount,monthly\n";
    std::string j;
    std::string o = "id,net,children,insolvency,decided,name,kind,delivered,amount,monthly\n";
    for (long i = 0; i < debtors; ++i) {
        TDebtorLine d{"E" + std::to_string(100000 + i),
                      static_cast<long>(random() % 8'000'000 + 500'000),
                      static_cast<int>(random() % 4),
                      {}};
        long total = 0;
        for (long &owed : d.Owed)
            total += owed = static_cast<long>(random() % 20'000'000);
        const std::string net = Crowns(d.Net);
        const std::string children = std::to_string(d.Children);
        p += d.Id + ',' + net + ',' + children + ',' + Crowns(total) + ",3\n";
        j += "{\"id\":\"" + d.Id + "\",\"net\":" + net + ",\"children\":" + children +
             ",\"claims\":[";
        for (int c = 0; c < kClaimsPerDebtor; ++c) {
            const std::string name = std::string("Věřitel ") + static_cast<char>('A' + c);
            const std::string monthly = c == 0 ? "2500.00" : "";
            const std::string claim = name + ',' + kKinds[c] + ',' + kDelivered[c] + ',' +
                                      Crowns(d.Owed[c]) + ',' + monthly + '\n';
            l += d.Id + ',' + (c == 0 ? net + ',' + children : ",") + ',' + claim;
            o += d.Id + ',' + (c == 0 ? net + ',' + children + ",yes,2022-03-01" : ",,,") + ',' +
                 claim;
            j += std::string(c > 0 ? "," : "") + "{\"name\":\"" + name + "\",\"kind\":\"" +
                 kKinds[c] + "\",\"delivered\":\"" + kDelivered[c] +
                 "\",\"amount\":" + Crowns(d.Owed[c]) + (c == 0 ? ",\"monthly\":" + monthly : "") +
                 '}';
        }
        j += "]}\n";
        const bool last = i + 1 == debtors;
        plain.Write(p, last);
        longForm.Write(l, last);
        json.Write(j, last);
        insolvency.Write(o, last);
    }
}

// The batch over the file to /dev/null; every line must be read and every debtor divided.
void Batch(const std::string &file, const TBatchSettings &settings, std::uint64_t results,
           std::uint64_t debtors) {
    const int input = ::open(file.c_str(), O_RDONLY);
    const int output = ::open("/dev/null", O_WRONLY);
    if (input < 0 || output < 0)
        Fail("open");
    TFileSource source(input);
    TLineReader reader(source, MaxJsonLineLength);
    TFileSink sink(output);
    TDiscard errors;
    const TBatchSummary summary = RunBatch(reader, settings, sink, errors, nullptr);
    ::close(input);
    ::close(output);
    if (summary.Results != results || summary.Debtors != debtors || errors.Bytes != 0) {
        std::fprintf(stderr, "the batch read %llu lines and divided for %llu debtors\n",
                     static_cast<unsigned long long>(summary.Results),
                     static_cast<unsigned long long>(summary.Debtors));
        std::exit(1);
    }
}

struct TForm {
    const char *Name;
    const TFile *File;
    long Lines;
    std::uint64_t Debtors; ///< debtors divided among their claims, 0 for the plain batch
    const TBatchSettings *Settings;
    std::vector<double> Times{};
    const char *Target = "; target at least 0.50";
};

} // namespace

int main(int argc, char **argv) {
    const long debtors = CountArgument(argc, argv, 200'000, "bench_claims_batch [DEBTORS]");
    const TLawTable &table = TLawTable::BuiltIn();
    TDiscard warnings;
    TWagePeriods periods(table, year(2026) / December / 18, Period2026(table), warnings);
    TFile plain, longForm, json, insolvency;
    WriteFiles(debtors, plain, longForm, json, insolvency);
    const auto count = static_cast<std::uint64_t>(debtors);
    const TBatchSettings settings{&periods, TBatchOutput::Csv};
    TBatchSettings inInsolvency = settings;
    inInsolvency.Insolvency.Table = &table;
    const long claimLines = debtors * kClaimsPerDebtor;
    TForm forms[] = {{"plain CSV, a line a debtor", &plain, debtors, 0, &settings},
                     {"claims CSV, a line a claim", &longForm, claimLines, count, &settings},
                     {"claims JSON Lines, a line a debtor", &json, debtors, count, &settings},
                     {"claims CSV, debtors in insolvency",
                      &insolvency,
                      claimLines,
                      count,
                      &inInsolvency,
                      {},
                      ""}};
    std::printf("%ld debtors with %d claims each; the plain batch and the batches of claims run "
                "in turns\n",
                debtors, kClaimsPerDebtor);
    for (int run = 0; run < kPairedRuns; ++run)
        for (TForm &form : forms)
            form.Times.push_back(Seconds([&] {
                Batch(form.File->Name(), *form.Settings, static_cast<std::uint64_t>(form.Lines),
                      form.Debtors);
            }));
    const TForm &base = forms[0];
    for (const TForm &form : forms) {
        std::printf("%-36s %5.2f M lines/s, %5.2f M debtors/s (medians)", form.Name,
                    static_cast<double>(form.Lines) / Median(form.Times) / 1e6,
                    static_cast<double>(debtors) / Median(form.Times) / 1e6);
        if (&form != &base) {
            std::vector<double> ratios;
            for (int run = 0; run < kPairedRuns; ++run)
                ratios.push_back(static_cast<double>(form.Lines) / form.Times[run] /
                                 (static_cast<double>(base.Lines) / base.Times[run]));
            std::printf("; lines/s against the plain batch %.2f (%.2f to %.2f), %d paired runs%s",
                        Median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                        *std::max_element(ratios.begin(), ratios.end()), kPairedRuns, form.Target);
        }
        std::printf("\n");
    }
    return 0;
}
