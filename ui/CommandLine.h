// The program's command line: without options the window computes with its built-in values;
// --period DATE, or --period today, opens it with the values of that period of the law.
#pragma once

#include "Exception.h"
#include "LawTable.h"

#include <QStringList>

#include <chrono>

/// A command line that the program cannot start with; the message is Czech and for the user.
class ECommandLine final : public Exception {
public:
    using Exception::Exception;
};

/// The period that the arguments (the program's name first, Qt's own options already taken out)
/// ask for, resolved in the table; nullptr without --period. "today" stands for `today`. Raises
/// ECommandLine for a bad option or date and for a period that the table refuses; the message
/// says why, how the option is written and lists the table's periods.
const TLawPeriod *ReadPeriodOption(const QStringList &arguments, const TLawTable &table,
                                   std::chrono::year_month_day today);

/// The program after its start-up: reads the command line, and either shows the refusal and
/// gives 2, or shows the main window, runs the message loop and gives 0.
int RunPradolin(const QStringList &arguments);
