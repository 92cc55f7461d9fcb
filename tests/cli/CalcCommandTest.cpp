// The command as a whole where the real program cannot show it: the progress of a batch on a
// terminal, and none elsewhere.
#include "CalcCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

using namespace std::chrono;

// A batch file in the temporary folder, removed at the end.
class TBatchFile {
public:
    explicit TBatchFile(const std::string &text) {
        char name[] = "/tmp/pradolin-cli-test-XXXXXX";
        const int descriptor = ::mkstemp(name);
        EXPECT_EQ(::write(descriptor, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        ::close(descriptor);
        FName = name;
    }
    ~TBatchFile() { ::unlink(FName.c_str()); }
    const std::string &Name() const { return FName; }

private:
    std::string FName;
};

std::string Debtors(int lines, int badLine) {
    std::string text = "net,other\n";
    for (int i = 2; i <= lines + 1; ++i)
        text += i == badLine ? "x,1\n" : "23000,100000\n";
    return text;
}

struct TOutcome {
    int Status;
    std::string Out;
    std::string Err;
};

TOutcome RunBatchFile(const std::string &name, bool terminal) {
    TStringSink out;
    TStringSink err;
    TCommandIo io{out, err, -1, terminal, 2026y / December / 18};
    const int status = RunCalcCommand(
        {"pradolin-calc", "--period", "2026", "--batch", QString::fromStdString(name)},
        TLawTable::BuiltIn(), io);
    return {status, out.Text(), err.Text()};
}

constexpr std::string_view kClearLine = "\r\x1b[K";

TEST(CalcCommandTest, ProgressOnATerminalIsClearedBeforeEachMessageAndAtTheEnd) {
    const TBatchFile file(Debtors(10000, 9000));
    const TOutcome outcome = RunBatchFile(file.Name(), true);
    EXPECT_EQ(outcome.Status, ExitRefused);
    // The bar first shows at line 4096, and a message always starts on a clean line.
    EXPECT_NE(outcome.Err.find("%, řádek 4096"), std::string::npos) << outcome.Err;
    const std::size_t message = outcome.Err.find("řádek 9000: sloupec net");
    ASSERT_NE(message, std::string::npos) << outcome.Err;
    EXPECT_EQ(outcome.Err.substr(message - kClearLine.size(), kClearLine.size()), kClearLine);
    // Nothing of the bar stays after the run: the summary starts a line of its own.
    const std::string_view err = outcome.Err;
    const std::size_t summary = err.rfind("pradolin-calc: --batch");
    ASSERT_NE(summary, std::string::npos);
    EXPECT_TRUE(err.substr(0, summary).ends_with('\n') ||
                err.substr(0, summary).ends_with(kClearLine))
        << outcome.Err;
    EXPECT_TRUE(outcome.Err.ends_with("chybných řádků 1, výsledků 9999\n")) << outcome.Err;
}

TEST(CalcCommandTest, NoProgressWhereStandardErrorIsNoTerminal) {
    const TBatchFile file(Debtors(10000, 0));
    const TOutcome outcome = RunBatchFile(file.Name(), false);
    EXPECT_EQ(outcome.Status, ExitSuccess);
    EXPECT_EQ(outcome.Err, "");
    EXPECT_EQ(std::count(outcome.Out.begin(), outcome.Out.end(), '\n'), 10001);
}

} // namespace
