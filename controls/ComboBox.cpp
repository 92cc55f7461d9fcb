// Enter and the arrow keys of the combo box.
#include "ComboBox.h"

#include "Form.h"

void TDWComboBox::KeyPress(char16_t &key) {
    if (key == 13) {
        RequestNextControl(*this);
        key = 0;
        return;
    }
    TComboBox::KeyPress(key);
}

void TDWComboBox::KeyDown(int key, Qt::KeyboardModifiers shift) {
    if (key == Qt::Key_Up || key == Qt::Key_Down)
        return;
    TComboBox::KeyDown(key, shift);
}
