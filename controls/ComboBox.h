// The combo box of the window: Enter moves the focus to the next tab stop instead of going to the
// combo box, and Up and Down raise no OnKeyDown.
#pragma once

#include "StdCtrls.h"

/// A combo box in which Enter acts as Tab: it moves the focus to the next tab stop of the form
/// and never reaches OnKeyPress nor the combo box (on no form it is only discarded). Up and Down
/// still change the selection and raise OnChange, but raise no OnKeyDown; every other key reaches
/// OnKeyDown.
class TDWComboBox : public TComboBox {
    Q_OBJECT

public:
    explicit TDWComboBox(QWidget *parent = nullptr) : TComboBox(parent) {}

protected:
    void KeyPress(char16_t &key) override;
    void KeyDown(int key, Qt::KeyboardModifiers shift) override;
};
