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

/// "net 1,5 priority 0 ..." for failure messages.
QString Describe(const TPassInputs &inputs);

/// The result fields of the window, in the order of TResultField.
std::array<TDWNumberEdit *, ResultFieldCount> ResultFields(const TFormMain &form);

/// The amount texts that the result fields show once a pass has run with inputs that the pass
/// before it had too: a fresh engine driven by two passes. Raises what the engine raises.
std::array<QString, ResultFieldCount> SettledResultTexts(const TPassInputs &inputs);

/// One line for each result field whose text differs from the expected one; empty when all agree.
QStringList ResultMismatches(const TFormMain &form,
                             const std::array<QString, ResultFieldCount> &expected);
