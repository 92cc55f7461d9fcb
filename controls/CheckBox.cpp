// Enter in the check box.
#include "CheckBox.h"

#include "Form.h"

void TDWCheckBox::KeyPress(char16_t &key) {
    if (!AdvanceOnEnter(*this, key))
        TCheckBox::KeyPress(key);
}
