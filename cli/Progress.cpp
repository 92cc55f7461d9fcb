// Drawing the bar: only every few thousand lines is the clock asked, and only every tenth of a
// second is the line written, so the bar costs the batch nothing measurable.
#include "Progress.h"

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::uint64_t kLinesBetweenChecks = 4096;
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr int kBarWidth = 30;
constexpr std::string_view kClearLine = "\r\x1b[K";

} // namespace

bool ProgressCanBeDrawn(int outDescriptor, int errDescriptor) noexcept {
    if (::isatty(errDescriptor) != 1)
        return false;
    if (::isatty(outDescriptor) != 1)
        return true;
#ifdef _WIN32
    // Both are consoles, which Windows does not tell apart.
    return false;
#else
    struct stat out {};
    struct stat err {};
    return ::fstat(outDescriptor, &out) == 0 && ::fstat(errDescriptor, &err) == 0 &&
           out.st_rdev != err.st_rdev;
#endif
}

TProgressBar::TProgressBar(TByteSink &terminal, std::uint64_t totalBytes)
    : FTerminal(terminal), FTotalBytes(totalBytes) {}

void TProgressBar::OnLine(std::uint64_t lineNumber, TLineOutcome, std::uint64_t bytesRead) {
    if (lineNumber % kLinesBetweenChecks != 0)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (FShown && now - FLastDrawn < kRedrawInterval)
        return;
    FLastDrawn = now;
    Draw(lineNumber, bytesRead);
}

void TProgressBar::Draw(std::uint64_t lineNumber, std::uint64_t bytesRead) {
    std::string line(kClearLine);
    if (FTotalBytes > 0) {
        const std::uint64_t done = std::min(bytesRead, FTotalBytes);
        const int filled = static_cast<int>(done * kBarWidth / FTotalBytes);
        line += '[';
        line.append(static_cast<std::size_t>(filled), '#');
        line.append(static_cast<std::size_t>(kBarWidth - filled), '.');
        line += "] " + std::to_string(done * 100 / FTotalBytes) + " %, ";
    }
    line += "řádek " + std::to_string(lineNumber);
    FTerminal.Write(line);
    FShown = true;
}

void TProgressBar::Clear() {
    if (!FShown)
        return;
    FTerminal.Write(kClearLine);
    FShown = false;
}
