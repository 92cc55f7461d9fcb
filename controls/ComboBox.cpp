// Enter and the arrow keys of the combo box.
#include "ComboBox.h"

#include "Form.h"

void TDWComboBox::KeyPress(char16_t &key) {
    if (!AdvanceOnEnter(*this, key))
        TComboBox::KeyPress(key);
}

void TDWComboBox::KeyDown(int key, Qt::KeyboardModifiers shift) {
    if (key == Qt::Key_Up || key == Qt::Key_Down)
        return;
    TComboBox::KeyDown(key, shift);
}
