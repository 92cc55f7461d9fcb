// The combo box and the check box of the window: Enter moves the focus on and goes no further,
// Up and Down in the combo box raise no OnKeyDown, Space toggles the check box.
#include "GuiTest.h"
#include "TestForm.h"

#include <QTest>

// Sends real key and mouse events to the check box and the combo box and watches the focus, the
// handlers and the control's state. Most slots build a fresh TTestForm, whose Log gathers the
// enter and exit events, and show it before setting the focus. The log is cleared just before the
// action under test, so that the set-up leaves no entries in it. The _data slots supply the rows
// that the slot of the same name fetches.
class TChoiceControlsTest : public TGuiTest {
    Q_OBJECT

private slots:
    void enterMovesToTheNextStop_data();
    void enterMovesToTheNextStop();
    void enterOnNoForm();
    void otherCharactersReachOnKeyPress();
    void comboKeys_data();
    void comboKeys();
    void checkBoxSpaceAndClick();
};

void TChoiceControlsTest::enterMovesToTheNextStop_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // Where Enter leads once the control has become the last stop. The check box is normally the
    // first stop, so with it moved to the end the first one is First; for the combo box it is
    // still Check.
    QTest::addColumn<QString>("wrapsTo");
    QTest::newRow("check box") << "Check"
                               << "First"
                               << "First";
    QTest::newRow("combo box") << "Combo"
                               << "Last"
                               << "Check";
}

void TChoiceControlsTest::enterMovesToTheNextStop() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, wrapsTo);
    TTestForm f;
    QVERIFY(ShowActive(f.Form));
    // The control is found by its object name, so the names in the rows must match those on the
    // form.
    auto *control = f.Form.findChild<QWidget *>(from);
    control->setFocus(Qt::OtherFocusReason);
    int pressed = 0;
    // A cast to a reference throws std::bad_cast if the control is no TWinControl, rather than
    // giving a null pointer.
    dynamic_cast<TWinControl &>(*control).SetOnKeyPress([&](QObject *, char16_t &) { ++pressed; });
    int changes = 0;
    f.Combo.SetOnChange([&](QObject *) { ++changes; });
    f.Log.clear();
    QTest::keyClick(control, Qt::Key_Return);
    QCOMPARE(FocusName(), to);
    QCOMPARE(f.Log, (QStringList{"exit " + from, "enter " + to}));
    // The event is sent to the control itself, although the focus has already moved on. The
    // keypad's Enter must likewise raise no handler and change no state.
    QTest::keyClick(control, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(pressed, 0);
    QCOMPARE(changes, 0);
    QCOMPARE(f.Combo.currentIndex(), 1);
    QVERIFY(!f.Check.isChecked());

    // Made the last tab stop, the control passes the focus to the first.
    f.Form.setTabOrder(&f.Last, control);
    control->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(control, Qt::Key_Return);
    QCOMPARE(FocusName(), wrapsTo);
}

void TChoiceControlsTest::enterOnNoForm() {
    // A plain QWidget in place of a TForm: with no form around them, the controls have nobody to
    // move the focus, and Enter leaves it where it is.
    QWidget window;
    TDWComboBox combo(&window);
    combo.setObjectName("Combo");
    combo.addItems({"1", "2"});
    TDWCheckBox check(&window);
    check.setObjectName("Check");
    check.move(0, 30);
    int pressed = 0;
    combo.SetOnKeyPress([&](QObject *, char16_t &) { ++pressed; });
    check.SetOnKeyPress([&](QObject *, char16_t &) { ++pressed; });
    QVERIFY(ShowActive(window));
    // The list type is spelled out because the two pointers have different types, from which a
    // braced list could not be deduced.
    for (QWidget *control : std::initializer_list<QWidget *>{&combo, &check}) {
        control->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(control, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), control);
    }
    QCOMPARE(pressed, 0);
    QCOMPARE(combo.currentIndex(), 0);
}

void TChoiceControlsTest::otherCharactersReachOnKeyPress() {
    TTestForm f;
    QVERIFY(ShowActive(f.Form));
    QStringList pressed;
    auto record = [&](QObject *sender, char16_t &key) {
        pressed << sender->objectName() + " " + QString(QChar(key));
    };
    f.Check.SetOnKeyPress(record);
    f.Combo.SetOnKeyPress(record);
    f.Check.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&f.Check, Qt::Key_A);
    f.Combo.setFocus(Qt::OtherFocusReason);
    // The combo box starts at item 1, so ending at item 0 shows that the letter both reached the
    // handler and made a selection.
    QTest::keyClick(&f.Combo, Qt::Key_P);
    QCOMPARE(pressed, (QStringList{"Check a", "Combo p"}));
    // The combo box's own typing still selects by the typed letter.
    QCOMPARE(f.Combo.currentIndex(), 0);
}

void TChoiceControlsTest::comboKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("reachesOnKeyDown");
    QTest::addColumn<int>("index");
    // The form's combo box starts at item 1 of three, so that Up and Down both have somewhere to
    // go: Up ends at 0 and Down at 2.
    QTest::newRow("Up") << int(Qt::Key_Up) << 0 << false << 0;
    QTest::newRow("Down") << int(Qt::Key_Down) << 0 << false << 2;
    QTest::newRow("Left") << int(Qt::Key_Left) << 0 << true << 1;
    QTest::newRow("Right") << int(Qt::Key_Right) << 0 << true << 1;
    QTest::newRow("Home") << int(Qt::Key_Home) << 0 << true << 0;
    QTest::newRow("End") << int(Qt::Key_End) << 0 << true << 2;
    QTest::newRow("F4") << int(Qt::Key_F4) << 0 << true << 1;
    QTest::newRow("letter") << int(Qt::Key_N) << 0 << true << 1;
    QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << true << 1;
}

void TChoiceControlsTest::comboKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, reachesOnKeyDown);
    QFETCH(int, index);
    TTestForm f;
    QVERIFY(ShowActive(f.Form));
    f.Combo.setFocus(Qt::OtherFocusReason);
    QList<int> keysDown;
    f.Combo.SetOnKeyDown([&](QObject *, int down, Qt::KeyboardModifiers) { keysDown << down; });
    int changes = 0;
    f.Combo.SetOnChange([&](QObject *) { ++changes; });
    QTest::keyClick(&f.Combo, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // F4 opens the list of a Qt combo box. An open popup grabs the input, so it is closed before
    // the results are compared.
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    QCOMPARE(keysDown, reachesOnKeyDown ? QList<int>{key} : QList<int>{});
    QCOMPARE(f.Combo.currentIndex(), index);
    // Item 1 is the starting one: a row that ends there must raise no OnChange, and a row that
    // ends elsewhere exactly one.
    QCOMPARE(changes, index == 1 ? 0 : 1);
}

void TChoiceControlsTest::checkBoxSpaceAndClick() {
    TTestForm f;
    f.Check.setText("Vyživ. manžel/ka:");
    f.Check.SetAlignment(taLeftJustify);
    QVERIFY(ShowActive(f.Form));
    // The state is read inside the handler, so the log also proves that the box has its new state
    // by the time OnClick is raised.
    f.Check.SetOnClick([&](QObject *) { f.Log << (f.Check.isChecked() ? "ticked" : "clear"); });
    f.Log.clear();
    QTest::keyClick(&f.Check, Qt::Key_Space);
    QTest::keyClick(&f.Check, Qt::Key_Space);
    QCOMPARE(f.Log, (QStringList{"ticked", "clear"}));
    // The focus is moved away first, so that the click has to bring it back. The log then shows
    // the order: focus events first, OnClick after them.
    f.First.setFocus(Qt::OtherFocusReason);
    f.Log.clear();
    QTest::mouseClick(&f.Check, Qt::LeftButton, {}, QPoint(110, 8));
    QCOMPARE(f.Log, (QStringList{"exit First", "enter Check", "ticked"}));
}

QTEST_MAIN(TChoiceControlsTest)
#include "ChoiceControlsTest.moc"
