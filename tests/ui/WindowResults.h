// What the window should show, worked out beside it: the inputs as its fields hold them
// committed, and the texts of the results that a fresh engine gives for them once settled.
#pragma once

#include "PDLMain.h"
#include "Recalculation.h"

#include <QString>
#include <QStringList>

#include <array>

/// The inputs of a pass as the window's controls hold them: the committed Value of the amount
/// fields, the text of the count fields read as a count, the item indexes and the ticks.
TPassInputs CommittedInputs(const TFormMain &form);

bool SameInputs(const TPassInputs &a, const TPassInputs &b);

/// The inputs in one line, every amount to 21 digits, for failure messages.
QString Describe(const TPassInputs &inputs);

/// The result fields of the window, in the order of TResultField.
std::array<TDWNumberEdit *, ResultFieldCount> ResultFields(const TFormMain &form);

/// The values of the result fields in the order of TResultField.
using TResults = std::array<Amount, ResultFieldCount>;

/// The results of one pass with these inputs on a fresh engine that holds the priority claims
/// total of the pass before, the one thing that a pass leaves to the next: they are the settled
/// results whatever that total, but whether the pass raises may depend on it. Raises what the
/// engine raises.
TResults ResultsAfter(Amount previousPriorityTotal, const TPassInputs &inputs);

/// The settled results of the inputs, which every pass that runs to its end shows: those of a
/// pass after one with the same inputs.
TResults SettledResults(const TPassInputs &inputs);

/// The amount text of each result as its field shows it.
std::array<QString, ResultFieldCount> AmountTexts(const TResults &results);

/// The amount texts of SettledResults.
std::array<QString, ResultFieldCount> SettledResultTexts(const TPassInputs &inputs);

/// One line for each result field whose text differs from the expected one; empty when all agree.
/// A field that the user is editing (ESubsistence takes typing) is judged by the amount text of
/// its Value, since its text is the user's until it commits.
QStringList ResultMismatches(const TFormMain &form,
                             const std::array<QString, ResultFieldCount> &expected,
                             const TDWNumberEdit *edited = nullptr);
