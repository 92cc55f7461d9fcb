// The batch of pradolin-calc against its floor, in one run: a million-line file is generated into
// a temporary file, then read in turns by the whole batch (lines, fields, the engine, the result
// lines written to /dev/null), by the floor, which only reads the same file and parses its
// numbers, and by the floor that also runs the engine for each line. Prints lines per second of
// each, the best and the median of several turns, and the ratios to the floor.
#include "Batch.h"
#include "LawTable.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono;

constexpr int kLines = 1'000'000;
constexpr int kTurns = 7;

// Crowns with two decimals from a number of haléře, as a payroll export writes them.
void AppendCrowns(std::string &out, long haler) {
    out += std::to_string(haler / 100);
    out += '.';
    out += static_cast<char>('0' + haler % 100 / 10);
    out += static_cast<char>('0' + haler % 10);
}

std::string WriteFile() {
    char name[] = "/tmp/pradolin-batch-XXXXXX";
    const int descriptor = ::mkstemp(name);
    if (descriptor < 0) {
        std::perror("mkstemp");
        std::exit(1);
    }
    std::mt19937_64 random(20261218);
    std::string block = "id,net,spouse,children,other_dependants,priority,other,executions\n";
    for (int i = 0; i < kLines; ++i) {
        block += "E" + std::to_string(100000 + i) + ',';
        AppendCrowns(block, static_cast<long>(random() % 8'000'000 + 500'000));
        block += random() % 2 ? ",1," : ",0,";
        block += std::to_string(random() % 4) + ',' + std::to_string(random() % 2) + ',';
        AppendCrowns(block, static_cast<long>(random() % 3 == 0 ? random() % 10'000'000 : 0));
        block += ',';
        AppendCrowns(block, static_cast<long>(random() % 50'000'000));
        block += ',' + std::to_string(random() % 6 + 1) + '\n';
        if (block.size() > (1 << 20) || i + 1 == kLines) {
            if (::write(descriptor, block.data(), block.size()) !=
                static_cast<ssize_t>(block.size())) {
                std::perror("write");
                std::exit(1);
            }
            block.clear();
        }
    }
    ::close(descriptor);
    return name;
}

// Reads the file as the floor does: read(2) in the batch's block size, lines by memchr, fields by
// the comma, every number by std::from_chars (an amount's crowns and haléře apart). Each line's
// numbers go to `use`.
template <class F> void ReadNumbers(const std::string &file, F &&use) {
    const int descriptor = ::open(file.c_str(), O_RDONLY);
    std::vector<char> buffer(64 * 1024 + 4096);
    std::size_t kept = 0;
    bool header = true;
    long long numbers[7];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer.data() + kept, buffer.size() - kept);
        if (count <= 0)
            break;
        const char *p = buffer.data();
        const char *end = p + kept + count;
        for (;;) {
            const char *lineEnd = static_cast<const char *>(std::memchr(p, '\n', end - p));
            if (lineEnd == nullptr)
                break;
            if (header) {
                header = false;
            } else {
                const char *field = static_cast<const char *>(std::memchr(p, ',', lineEnd - p)) + 1;
                for (long long &value : numbers) {
                    value = 0;
                    auto [next, error] = std::from_chars(field, lineEnd, value);
                    if (next < lineEnd && *next == '.') {
                        long long haler = 0;
                        next = std::from_chars(next + 1, lineEnd, haler).ptr;
                        value = value * 100 + haler;
                    }
                    value += error == std::errc() ? 0 : 1;
                    field = next + 1;
                }
                use(numbers);
            }
            p = lineEnd + 1;
        }
        kept = static_cast<std::size_t>(end - p);
        std::memmove(buffer.data(), p, kept);
    }
    ::close(descriptor);
}

// The floor: reading and parsing alone. Gives a checksum.
long long Floor(const std::string &file) {
    long long sum = 0;
    ReadNumbers(file, [&](const long long *numbers) {
        for (int i = 0; i < 7; ++i)
            sum += numbers[i];
    });
    return sum;
}

// The floor with the engine run for each line's numbers, and nothing written: what the engine
// alone adds to the floor. Gives a checksum.
long long FloorWithEngine(const std::string &file, const TPeriodRules &rules) {
    const TGarnishmentCalculator calculator(rules);
    TGarnishmentResult result;
    long long sum = 0;
    ReadNumbers(file, [&](const long long *numbers) {
        TGarnishmentInputs inputs;
        inputs.NetWage = numbers[0];
        inputs.Spouse = numbers[1] != 0;
        inputs.Children = static_cast<int32_t>(numbers[2]);
        inputs.OtherDependants = static_cast<int32_t>(numbers[3]);
        inputs.PriorityClaims = numbers[4];
        inputs.OtherClaims = numbers[5];
        inputs.Executions = static_cast<int32_t>(numbers[6]);
        calculator.Calculate(inputs, result);
        sum += result.TakeHome;
    });
    return sum;
}

class TDiscard final : public TByteSink {
public:
    void Write(std::string_view bytes) override { Bytes += bytes.size(); }
    std::uint64_t Bytes = 0;
};

std::uint64_t Batch(const std::string &file, const TPeriodRules &rules) {
    const int input = ::open(file.c_str(), O_RDONLY);
    const int output = ::open("/dev/null", O_WRONLY);
    TFileSource source(input);
    TLineReader reader(source);
    TFileSink sink(output);
    TDiscard errors;
    const TBatchSummary summary =
        RunBatch(reader, {&rules, "2026-01-01", TBatchOutput::Csv}, sink, errors, nullptr);
    ::close(input);
    ::close(output);
    if (summary.Results != static_cast<std::uint64_t>(kLines) || errors.Bytes != 0) {
        std::fprintf(stderr, "the batch gave %llu results and %llu bytes of messages\n",
                     static_cast<unsigned long long>(summary.Results),
                     static_cast<unsigned long long>(errors.Bytes));
        std::exit(1);
    }
    return summary.Results;
}

template <class F> double Seconds(F &&run) {
    const auto start = steady_clock::now();
    run();
    return duration<double>(steady_clock::now() - start).count();
}

} // namespace

int main() {
    const TPeriodRules &rules = TLawTable::BuiltIn().Resolve(year(2026) / January / 15).Rules;
    const std::string file = WriteFile();
    std::vector<double> batch;
    std::vector<double> floor;
    std::vector<double> engine;
    long long checksum = 0;
    for (int turn = 0; turn < kTurns; ++turn) {
        batch.push_back(Seconds([&] { Batch(file, rules); }));
        floor.push_back(Seconds([&] { checksum += Floor(file); }));
        engine.push_back(Seconds([&] { checksum += FloorWithEngine(file, rules); }));
    }
    ::unlink(file.c_str());
    for (std::vector<double> *times : {&batch, &floor, &engine})
        std::sort(times->begin(), times->end());
    const auto report = [](const char *what, const std::vector<double> &times) {
        std::printf("%-18s %9.0f lines/s best, %9.0f median, %6.0f ns a line (best)\n", what,
                    kLines / times.front(), kLines / times[kTurns / 2],
                    times.front() * 1e9 / kLines);
    };
    std::printf("%d lines, %d turns taken in turn (checksum %lld)\n", kLines, kTurns, checksum);
    report("batch:", batch);
    report("floor:", floor);
    report("floor and engine:", engine);
    std::printf("ratio batch/floor: %.3f best, %.3f median\n", floor.front() / batch.front(),
                floor[kTurns / 2] / batch[kTurns / 2]);
    std::printf("ratio (floor and engine)/floor: %.3f best, the most any front end of this engine "
                "reaches\n",
                floor.front() / engine.front());
    return 0;
}
