// A small form with the three controls for the control tests: a check box, two number fields, a
// read-only result field that is no tab stop, a combo box and a last number field. Every control
// logs its entry and exit, and the log also takes what the tests add.
#pragma once

#include "CheckBox.h"
#include "ComboBox.h"
#include "Form.h"
#include "NumberEdit.h"

#include <QApplication>
#include <QStringList>

struct TTestForm {
    TForm Form;
    TDWCheckBox Check{&Form};
    TDWNumberEdit First{&Form};
    TDWNumberEdit Second{&Form};
    TDWNumberEdit Result{&Form};
    TDWComboBox Combo{&Form};
    TDWNumberEdit Last{&Form};
    QStringList Log;

    TTestForm() {
        Form.setObjectName("Form");
        Check.setObjectName("Check");
        First.setObjectName("First");
        Second.setObjectName("Second");
        Result.setObjectName("Result");
        Result.setReadOnly(true);
        Result.SetTabStop(false);
        Combo.setObjectName("Combo");
        Combo.addItems({"Praha", "nad 100 tis. obyvatel", "50 000 - 99 999 obyvatel"});
        Combo.setCurrentIndex(1);
        Last.setObjectName("Last");
        int top = 0;
        for (QWidget *control :
             std::initializer_list<QWidget *>{&Check, &First, &Second, &Result, &Combo, &Last}) {
            control->move(10, top);
            top += 25;
        }
        Check.resize(120, 17);
        Combo.resize(155, 21);
        Form.resize(300, 200);
        for (TWinControl *control : std::initializer_list<TWinControl *>{&Check, &First, &Second,
                                                                         &Result, &Combo, &Last}) {
            control->SetOnEnter(
                [this](QObject *sender) { Log << "enter " + sender->objectName(); });
            control->SetOnExit([this](QObject *sender) { Log << "exit " + sender->objectName(); });
        }
    }
};
