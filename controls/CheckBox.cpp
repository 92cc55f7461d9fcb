// Enter in the check box.
#include "CheckBox.h"

#include "Form.h"

void TDWCheckBox::KeyPress(char16_t &key) {
    if (key == 13) {
        RequestNextControl(*this);
        key = 0;
        return;
    }
    TCheckBox::KeyPress(key);
}
