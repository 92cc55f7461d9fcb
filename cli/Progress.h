// The progress of a batch on a terminal: one line on standard error, redrawn a few times a second,
// cleared before any message and at the end.
#pragma once

#include "Batch.h"

#include <chrono>
#include <cstdint>

/// Whether a bar on `errDescriptor` stays apart from the results on `outDescriptor`: standard
/// error is a terminal, and standard output is not that same terminal.
bool ProgressCanBeDrawn(int outDescriptor, int errDescriptor) noexcept;

class TProgressBar final : public TBatchObserver {
public:
    /// `totalBytes` is the size of the input, 0 where it is not known (a pipe).
    TProgressBar(TByteSink &terminal, std::uint64_t totalBytes);

    void OnLine(std::uint64_t lineNumber, TLineOutcome outcome, std::uint64_t bytesRead) override;

    /// Removes the bar from the terminal; the next line drawn brings it back.
    void Clear();

private:
    void Draw(std::uint64_t lineNumber, std::uint64_t bytesRead);

    TByteSink &FTerminal;
    std::uint64_t FTotalBytes;
    std::chrono::steady_clock::time_point FLastDrawn;
    bool FShown = false;
};

/// Messages to the terminal that first clear the bar.
class TMessagesBesideProgress final : public TByteSink {
public:
    TMessagesBesideProgress(TByteSink &terminal, TProgressBar &bar)
        : FTerminal(terminal), FBar(bar) {}
    void Write(std::string_view bytes) override {
        FBar.Clear();
        FTerminal.Write(bytes);
    }

private:
    TByteSink &FTerminal;
    TProgressBar &FBar;
};
