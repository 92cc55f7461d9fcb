// The command pradolin-calc: its options (read by CLI11), the period for the date, and the run of
// one calculation, its explanation, the list of periods or a batch.
#pragma once

#include "Batch.h"
#include "LawTable.h"

#include <chrono>
#include <string>
#include <vector>

/// Exit statuses.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitRefused = 1; ///< a refused period, a bad input, a bad line of a batch
inline constexpr int ExitUsage = 2;   ///< options that do not form a command

/// What the command reads and writes.
struct TCommandIo {
    TByteSink &Out;
    TByteSink &Err;
    int StandardInput = 0;             ///< read for "--batch -"
    bool ErrIsTerminal = false;        ///< draw the progress of a batch on Err
    std::chrono::year_month_day Today; ///< the date without --period
};

/// Runs the command with its arguments (the program's name first) and gives the exit status.
int RunCalcCommand(const std::vector<std::string> &arguments, const TLawTable &table,
                   TCommandIo &io);
