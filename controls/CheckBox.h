// The check box of the window: Enter moves the focus to the next tab stop.
#pragma once

#include "StdCtrls.h"

/// A check box in which Enter acts as Tab: it moves the focus to the next tab stop of the form
/// and never reaches OnKeyPress (on no form it is only discarded). Space still toggles the box.
class TDWCheckBox : public TCheckBox {
    Q_OBJECT

public:
    explicit TDWCheckBox(QWidget *parent = nullptr) : TCheckBox(parent) {}

protected:
    void KeyPress(char16_t &key) override;
};
