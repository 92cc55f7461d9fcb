// The Qt layer of the platform: the next-control request, which focus changes run entry and exit
// handling, a modal box interrupting a move, the error box, the memo edit's keys, limit and click
// and what assistive technologies are told of it, and the check box's arrow keys and clicks.
#include "Application.h"
#include "Conversions.h"
#include "FloatErrors.h"
#include "Form.h"
#include "GuiTest.h"
#include "StdCtrls.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <stdexcept>

namespace {

/// A form with controls in containers: some of them hidden, disabled or no tab stop. Every
/// control logs its entry and exit handling.
struct TFocusForm {
    // Form stands first among the members so that it is destroyed last. Its children are members
    // too, not heap objects, and each must take itself off its parent before the parent would
    // delete it. Group, DisabledGroup and HiddenGroup precede their own children for the same
    // reason.
    TForm Form;
    TCustomMemo A{&Form};
    QGroupBox Group{&Form};
    // The order of declaration is the order of creation, which Qt's focus chain follows, so moving
    // a member changes what the tests expect. The usable tab stops come out as A, Check, B,
    // Check2, C and then A again; the other controls lie between them to be skipped.
    TCustomMemo DisabledInGroup{&Group};
    TCheckBox Check{&Group};
    TCustomMemo B{&Group};
    TCustomMemo HiddenInGroup{&Group};
    TCustomMemo NoStop{&Group};
    TCheckBox Check2{&Group};
    QGroupBox DisabledGroup{&Form};
    TCustomMemo InDisabledGroup{&DisabledGroup};
    QGroupBox HiddenGroup{&Form};
    TCustomMemo InHiddenGroup{&HiddenGroup};
    TCustomMemo Disabled{&Form};
    TCustomMemo C{&Form};
    QStringList Log;

    // Places the controls in one column, gives each its logging handlers, then names them and
    // switches some off. The data tables look controls up by these object names, so a renamed one
    // must be changed there too.
    TFocusForm() {
        Form.setObjectName("Form");
        int top = 0;
        for (TWinControl *control : Controls()) {
            // TWinControl gives no access to the geometry here, hence the cast across to QWidget.
            // As a reference cast it throws std::bad_cast for a control that is no widget, instead
            // of going on with a null pointer.
            auto &widget = dynamic_cast<QWidget &>(*control);
            widget.setGeometry(0, top, 80, 21);
            // Steps of 25 under a height of 21 keep the controls of one parent apart. C, the
            // eleventh, lands at y = 250, still inside the 400 pixels of the form.
            top += 25;
            // The handler asks the sender for its name when it runs, so it logs the names that are
            // set only further down.
            control->SetOnEnter(
                [this](QObject *sender) { Log << "enter " + sender->objectName(); });
            control->SetOnExit([this](QObject *sender) { Log << "exit " + sender->objectName(); });
        }
        // Group begins at x = 100, right of the form's own controls, which end at 80. It therefore
        // leaves C uncovered for the test that clicks it with the mouse.
        Group.setGeometry(100, 0, 200, 300);
        A.setObjectName("A");
        DisabledInGroup.setObjectName("DisabledInGroup");
        DisabledInGroup.setEnabled(false);
        Check.setObjectName("Check");
        B.setObjectName("B");
        HiddenInGroup.setObjectName("HiddenInGroup");
        HiddenInGroup.hide();
        NoStop.setObjectName("NoStop");
        NoStop.SetTabStop(false);
        Check2.setObjectName("Check2");
        // Only the container is disabled; InDisabledGroup becomes unusable through its parent.
        // HiddenGroup does the same to InHiddenGroup, so the search for the next control has to
        // respect the state of parents as well.
        DisabledGroup.setEnabled(false);
        InDisabledGroup.setObjectName("InDisabledGroup");
        HiddenGroup.hide();
        InHiddenGroup.setObjectName("InHiddenGroup");
        Disabled.setObjectName("Disabled");
        Disabled.setEnabled(false);
        C.setObjectName("C");
        Form.resize(400, 400);
    }

    // Lists the controls that have entry and exit handling, in order of declaration, which also
    // fixes their place in the column. The group boxes are left out, being plain Qt widgets
    // without such handlers.
    std::vector<TWinControl *> Controls() {
        return {&A,
                &DisabledInGroup,
                &Check,
                &B,
                &HiddenInGroup,
                &NoStop,
                &Check2,
                &InDisabledGroup,
                &InHiddenGroup,
                &Disabled,
                &C};
    }

    // Searches nested children too, so controls inside the groups are found by name alone. An
    // unknown name gives null, which the callers use without a check.
    QWidget *Control(const QString &name) { return Form.findChild<QWidget *>(name); }
};

/// A form whose creation handler runs inside its construction, as the derived forms do it.
class TCreatedForm : public TForm {
public:
    // The handler has to be set before DoCreate, which is what runs it. An exception that got out
    // of DoCreate would abandon the constructor, and no form would exist to be looked at.
    explicit TCreatedForm(TNotifyEvent onCreate) {
        SetOnCreate(std::move(onCreate));
        DoCreate();
        // Reached only if DoCreate returned normally, so a true value shows that an error in the
        // handler was dealt with inside it.
        Constructed = true;
    }
    bool Constructed = false;
};

} // namespace

// Qt Test calls the private slots in turn. A slot whose name ends in _data fills the table for the
// slot without that ending, which then runs once per row and picks its values up with QFETCH.
class TPlatformGuiTest : public TGuiTest {
    Q_OBJECT

private slots:
    void firstActivationEntersFirstTabStop();
    void position();
    void nextControl_data();
    void nextControl();
    void nextControlRunsExitThenEntry();
    void reactivationRunsNoHandling();
    void contextMenuRunsNoHandling();
    void errorBoxInExitDropsEntryOfDestination();
    void focusMovedByExitDropsPendingEntry();
    void errorBox();
    void errorBoxRightAfterAnother();
    void errorBoxText_data();
    void errorBoxText();
    void errorInCreateHandler();
    void keyChar_data();
    void keyChar();
    void keypadDecimalKeyTypesTheRegionalSeparator();
    void memoTypingLimit_data();
    void memoTypingLimit();
    void memoControlCharacters();
    void memoMiddleClickPastesWithinTheLimit();
    void memoChangeAndClick();
    void memoAccessibility();
    void checkBoxArrows_data();
    void checkBoxArrows();
    void checkBoxClick();
};

// Showing the form is enough to focus the first tab stop and run its entry handling once. Other
// tests rely on this start: they clear the log after ShowActive to drop "enter A".
void TPlatformGuiTest::firstActivationEntersFirstTabStop() {
    TFocusForm f;
    QVERIFY(ShowActive(f.Form));
    QCOMPARE(FocusName(), "A");
    QCOMPARE(f.Log, QStringList{"enter A"});
    QCOMPARE(f.Form.ActiveControl(), &f.A);
}

void TPlatformGuiTest::position() {
    // Centred once when first shown, frame included; a form placed by its program stays there.
    // The frame is the window system's, which the widget may learn of late.
    TForm centred;
    // The starting place is well off the centre, so a form that ignored poScreenCenter would fail
    // the check.
    centred.setGeometry(20, 30, 300, 200);
    centred.SetPosition(poScreenCenter);
    QVERIFY(ShowActive(centred));
    const QPoint screenCentre = centred.screen()->geometry().center();
    // A lambda, because the polling check below must ask for the frame anew on each try.
    const auto frameCentre = [&] { return centred.windowHandle()->frameGeometry().center(); };
    // A length of 2 allows one pixel each way. A frame or screen of even size has no middle pixel,
    // so two correct centres can differ by the rounding.
    QTRY_VERIFY2((frameCentre() - screenCentre).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("frame centre (%1, %2), screen centre (%3, %4)")
                                .arg(frameCentre().x())
                                .arg(frameCentre().y())
                                .arg(screenCentre.x())
                                .arg(screenCentre.y())));
    // Moved, hidden and shown again: a second centring would take the form away from (10, 10).
    centred.move(10, 10);
    centred.hide();
    QVERIFY(ShowActive(centred));
    QCOMPARE(centred.pos(), QPoint(10, 10));

    TForm placed;
    placed.setGeometry(20, 30, 300, 200);
    QCOMPARE(placed.Position(), poDesigned);
    QVERIFY(ShowActive(placed));
    // The place was set with setGeometry, which leaves the frame out, so it is read back through
    // geometry(). Above, move() was checked with pos(), and both of those count the frame.
    QCOMPARE(placed.geometry().topLeft(), QPoint(20, 30));
}

void TPlatformGuiTest::nextControl_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // DisabledInGroup is the first child of Group and has to be passed over to reach Check.
    QTest::newRow("into a container") << "A"
                                      << "Check";
    QTest::newRow("inside the container") << "Check"
                                          << "B";
    // HiddenInGroup and NoStop stand between the two.
    QTest::newRow("over hidden and no tab stop") << "B"
                                                 << "Check2";
    // Three controls are passed over for different reasons: InDisabledGroup and InHiddenGroup
    // because of their parents, Disabled because of its own state.
    QTest::newRow("over disabled and hidden containers") << "Check2"
                                                         << "C";
    QTest::newRow("wraps from the last to the first") << "C"
                                                      << "A";
    // NoStop can still hold the focus when it is set directly. The search must go on from its
    // place in the chain, not start again at A.
    QTest::newRow("from a control that is no tab stop") << "NoStop"
                                                        << "Check2";
}

void TPlatformGuiTest::nextControl() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    TFocusForm f;
    QVERIFY(ShowActive(f.Form));
    // A widget gets the focus at once only in an active window, hence ShowActive first. The
    // comparison that follows makes sure the starting point is right before the move is judged.
    f.Control(from)->setFocus(Qt::OtherFocusReason);
    QCOMPARE(FocusName(), from);
    f.Form.FocusNextControl();
    QCOMPARE(FocusName(), to);
}

// Moves the focus in three ways, by request, by Tab and by mouse, and expects the same pair of
// handlers from each. The log keeps growing, so the last comparison also shows that nothing ran
// twice.
void TPlatformGuiTest::nextControlRunsExitThenEntry() {
    TFocusForm f;
    QVERIFY(ShowActive(f.Form));
    f.Log.clear();
    RequestNextControl(f.A);
    // Compared without waiting: both handlers must have run by the time RequestNextControl
    // returns.
    QCOMPARE(f.Log, (QStringList{"exit A", "enter Check"}));
    QTest::keyClick(&f.Check, Qt::Key_Tab);
    QTest::mouseClick(&f.C, Qt::LeftButton);
    QCOMPARE(f.Log,
             (QStringList{"exit A", "enter Check", "exit Check", "enter B", "exit B", "enter C"}));
}

void TPlatformGuiTest::reactivationRunsNoHandling() {
    TFocusForm f;
    QVERIFY(ShowActive(f.Form));
    // B is used, not A, so that a form which went back to its first tab stop on activation would
    // be noticed.
    f.B.setFocus(Qt::OtherFocusReason);
    f.Log.clear();
    // A second window takes the activation away and the form then gets it back. Within the form
    // the focus stays on B, so neither exit nor entry may be logged.
    QWidget other;
    other.resize(50, 50);
    QVERIFY(ShowActive(other));
    QVERIFY(ShowActive(f.Form));
    QCOMPARE(FocusName(), "B");
    QCOMPARE(f.Log, QStringList{});
}

void TPlatformGuiTest::contextMenuRunsNoHandling() {
    TFocusForm f;
    QVERIFY(ShowActive(f.Form));
    f.Log.clear();
    // The menu takes the focus from A while it is open. Asking for it by a keyboard event sent
    // straight to A avoids a mouse click, which could move the focus itself.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                            f.A.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&f.A, &event);
    // Opening and closing a popup may take effect only after more events, so the popup and the
    // returned focus are both waited for.
    QTRY_VERIFY(QApplication::activePopupWidget());
    QApplication::activePopupWidget()->close();
    QTRY_COMPARE(FocusName(), "A");
    QCOMPARE(f.Log, QStringList{});
}

void TPlatformGuiTest::errorBoxInExitDropsEntryOfDestination() {
    TFocusForm f;
    QVERIFY(ShowActive(f.Form));
    // Replaces the logging handler that TFocusForm installed, so this one has to log its own line.
    // It logs before it throws; otherwise the log would not show that it ran.
    f.A.SetOnExit([&](QObject *) {
        f.Log << "exit A";
        throw Exception("Chyba");
    });
    f.Log.clear();
    QTest::keyClick(&f.A, Qt::Key_Tab);
    // The box interrupts the move from A to Check. Check ends up with the focus, but its entry
    // handling is dropped, so "enter Check" must be missing from the log below.
    QCOMPARE(TakeErrorTexts(), QStringList{"Chyba."});
    QTRY_COMPARE(FocusName(), "Check");
    QCOMPARE(f.Log, QStringList{"exit A"});
    // The control that the box left with the focus is left as any other.
    QTest::keyClick(&f.Check, Qt::Key_Tab);
    QCOMPARE(f.Log, (QStringList{"exit A", "exit Check", "enter B"}));
}

void TPlatformGuiTest::focusMovedByExitDropsPendingEntry() {
    TFocusForm f;
    QVERIFY(ShowActive(f.Form));
    // Tab is taking the focus to Check when the exit handler of A sends it on to C. Only C is
    // entered: Check, a mere stop on the way, gets neither an entry nor an exit.
    f.A.SetOnExit([&](QObject *) {
        f.Log << "exit A";
        f.C.setFocus(Qt::OtherFocusReason);
    });
    f.Log.clear();
    QTest::keyClick(&f.A, Qt::Key_Tab);
    QCOMPARE(FocusName(), "C");
    QCOMPARE(f.Log, (QStringList{"exit A", "enter C"}));
}

void TPlatformGuiTest::errorBox() {
    TFocusForm f;
    QVERIFY(ShowActive(f.Form));
    Application().SetTitle("Tarnel software - Pradolin");
    // The box is modal: it is open and closed before the call returns.
    bool after = false;
    bool openDuringTheCall = false;
    // Records whether the box appeared before CallProtected returned. A box put off until later
    // would find `after` already true and store false.
    ErrorBoxes().SetOnShown([&](QMessageBox &) { openDuringTheCall = !after; });
    // An exception of the standard library is used here, so the handling must not depend on the
    // program's own Exception class. The false result tells the caller that the call failed.
    QVERIFY(!Application().CallProtected([] { throw std::out_of_range("Mimo rozsah"); }));
    after = true;
    // The handler refers to local variables of this test, so it is taken off before they go out of
    // scope.
    ErrorBoxes().SetOnShown({});
    const std::vector<TShownBox> boxes = ErrorBoxes().Take();
    QCOMPARE(boxes.size(), 1u);
    QCOMPARE(boxes[0].Caption, "Tarnel software - Pradolin");
    // The message was thrown without a period; ErrorBoxText has added it.
    QCOMPARE(boxes[0].Text, "Mimo rozsah.");
    QCOMPARE(boxes[0].Format, Qt::PlainText);
    QCOMPARE(boxes[0].Icon, QMessageBox::Critical);
    QCOMPARE(boxes[0].Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(boxes[0].Modal);
    QVERIFY(openDuringTheCall);
    QTRY_VERIFY(f.Form.isActiveWindow());
    QCOMPARE(FocusName(), "A");

    // With an empty title the caption falls back to the application's name, as checked below.
    Application().SetTitle({});
    // A call that does not throw returns true and shows nothing. The single box expected
    // afterwards therefore belongs to the call after it.
    QVERIFY(Application().CallProtected([] {}));
    // EInvalidOp is thrown without a message, so the text has to come from the exception class
    // itself.
    QVERIFY(!Application().CallProtected([] { throw EInvalidOp(); }));
    const std::vector<TShownBox> untitled = ErrorBoxes().Take();
    QCOMPARE(untitled.size(), 1u);
    QCOMPARE(untitled[0].Caption, QCoreApplication::applicationName());
    QCOMPARE(untitled[0].Text, "Invalid floating point operation.");
}

void TPlatformGuiTest::errorBoxRightAfterAnother() {
    // A second box in the same notification, as an outer pass fails after its nested one:
    // the first box has given the activation back, but no window has it yet.
    TFocusForm f;
    QVERIFY(ShowActive(f.Form));
    // The inner call handles its own exception and returns, so the outer function runs on to its
    // second throw. Each level shows one box, and only the outer result is checked, as false.
    QVERIFY(!Application().CallProtected([] {
        Application().CallProtected([] { throw EOverflow(); });
        throw EOverflow();
    }));
    QCOMPARE(TakeErrorTexts(),
             (QStringList{"Floating point overflow.", "Floating point overflow."}));
    QTRY_VERIFY(f.Form.isActiveWindow());
    QCOMPARE(FocusName(), "A");
}

// The rows fit one rule: a period is added when the last character comes after '.' in character
// order. The period is 0x2E, so '-' (0x2D) and '/' (0x2F) pin the boundary from both sides.
void TPlatformGuiTest::errorBoxText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("conversion error") << "'' is not a valid floating point value"
                                      << "'' is not a valid floating point value.";
    // An empty message has no last character to compare and stays empty.
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("ends in a period") << "Konec."
                                      << "Konec.";
    QTest::newRow("ends in a character before the period") << "Pozor!"
                                                           << "Pozor!";
    QTest::newRow("ends in a hyphen") << "a-"
                                      << "a-";
    QTest::newRow("ends in a slash") << "a/"
                                     << "a/.";
    QTest::newRow("ends in a digit") << "12"
                                     << "12.";
    QTest::newRow("ends in a letter beyond ASCII") << "chyba č"
                                                   << "chyba č.";
    // The text ends in '>', 0x3E, so it gets a period like any other. The tags themselves stay in
    // the text, which the box shows as plain text.
    QTest::newRow("markup stays text") << "<b>x</b>"
                                       << "<b>x</b>.";
}

void TPlatformGuiTest::errorBoxText() {
    QFETCH(QString, message);
    QFETCH(QString, text);
    // Static and without a box, so the rule can be tried on many messages with no window open.
    QCOMPARE(TApplication::ErrorBoxText(message), text);
}

void TPlatformGuiTest::errorInCreateHandler() {
    TCreatedForm form([](QObject *) { throw Exception("Chyba při vytváření"); });
    QVERIFY(form.Constructed);
    QCOMPARE(TakeErrorTexts(), QStringList{"Chyba při vytváření."});
}

// KeyChar gives the character code of a key press, or 0 when the key types none. Each row holds
// key, modifiers, the text that the event carries and the expected code.
void TPlatformGuiTest::keyChar_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    // The enumerators are converted to int because the values streamed into a row must have
    // exactly the type of their column.
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("digit") << int(Qt::Key_5) << none << "5" << int('5');
    QTest::newRow("keypad digit") << int(Qt::Key_5) << int(Qt::KeypadModifier) << "5" << int('5');
    QTest::newRow("comma") << int(Qt::Key_Comma) << none << "," << int(',');
    QTest::newRow("space") << int(Qt::Key_Space) << none << " " << int(' ');
    QTest::newRow("letter with Shift")
        << int(Qt::Key_A) << int(Qt::ShiftModifier) << "A" << int('A');
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << "\b" << 8;
    QTest::newRow("Enter") << int(Qt::Key_Return) << none << "\r" << 13;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r" << 13;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << none << "\x1b" << 27;
    // Ctrl with a letter gives the letter's place in the alphabet: C is the third, so 3. Here the
    // event carries the plain letter, while in the next row it already carries the control
    // character 0x16, or 22. Both forms must lead to the same kind of result.
    QTest::newRow("Ctrl+C as a test sends it") << int(Qt::Key_C) << ctrl << "c" << 3;
    QTest::newRow("Ctrl+V as X11 sends it") << int(Qt::Key_V) << ctrl << "\x16" << 22;
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << "x" << 24;
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << "z" << 26;
    QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << int(ctrl | Qt::ShiftModifier) << "Z" << 26;
    // Only letters have a control code here; Ctrl with a digit types nothing.
    QTest::newRow("Ctrl+digit") << int(Qt::Key_1) << ctrl << "1" << 0;
    // The text is empty, so 127 has to be worked out from the key and its modifier.
    QTest::newRow("Ctrl+Backspace") << int(Qt::Key_Backspace) << ctrl << "" << 127;
    QTest::newRow("Alt+letter") << int(Qt::Key_A) << int(Qt::AltModifier) << "a" << 0;
    // AltGr arrives as Ctrl and Alt together. It must not be taken for a control code or for an
    // Alt shortcut, since it is how some layouts type '@'.
    QTest::newRow("AltGr") << int(Qt::Key_At) << int(ctrl | Qt::AltModifier) << "@" << int('@');
    // The event's text is character 127, yet the result is 0, because that code stands for
    // Ctrl+Backspace.
    QTest::newRow("Delete") << int(Qt::Key_Delete) << none << "\x7f" << 0;
    QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << "" << 0;
    QTest::newRow("arrow") << int(Qt::Key_Left) << none << "" << 0;
    QTest::newRow("F4") << int(Qt::Key_F4) << none << "" << 0;
    // The code of this letter is 269, more than a byte holds, so the result must not be narrowed
    // to char.
    QTest::newRow("letter beyond ASCII") << int(Qt::Key_Ccedilla) << none << "č" << int(u'č');
}

void TPlatformGuiTest::keyChar() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, expected);
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    QCOMPARE(int(KeyChar(event)), expected);
}

// Which of the two keys a keypad reports depends on the layout, so both are tried with both
// separators. With ',' set, the keypad's Period gives ',' while the main keyboard's Period still
// gives '.'.
void TPlatformGuiTest::keypadDecimalKeyTypesTheRegionalSeparator() {
    const struct {
        char16_t Separator;
        int Key;
        const char *Text;
    } cases[] = {
        {u',', Qt::Key_Period, "."},
        {u',', Qt::Key_Comma, ","},
        {u'.', Qt::Key_Period, "."},
        {u'.', Qt::Key_Comma, ","},
    };
    for (const auto &c : cases) {
        // Set anew for each case, so no case depends on the one before.
        SetDecimalSeparator(c.Separator);
        const QString text = QString::fromLatin1(c.Text);
        const QKeyEvent keypad(QEvent::KeyPress, c.Key, Qt::KeypadModifier, text);
        QCOMPARE(KeyChar(keypad), c.Separator);
        // The main keyboard's key types what it shows.
        const QKeyEvent main(QEvent::KeyPress, c.Key, Qt::NoModifier, text);
        QCOMPARE(KeyChar(main), text.front().unicode());
    }
}

// The limit is 4 for all rows. What counts is the length after the edit: text minus selection plus
// new characters. "3126,00" has 7 characters and so starts above the limit.
void TPlatformGuiTest::memoTypingLimit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("clipboard"); // empty: type "5"; else Shift+Insert
    QTest::addColumn<QString>("expected");
    QTest::newRow("type into a full text") << "3126,00" << 7 << 0 << ""
                                           << "3126,00";
    // 7 - 3 + 1 = 5 is above 4, so the key is refused, and the selected characters stay as well.
    QTest::newRow("type over too short a selection") << "3126,00" << 0 << 3 << ""
                                                     << "3126,00";
    // 7 - 4 + 1 = 4 just fits: "3126" gives way to "5" and ",00" stays.
    QTest::newRow("type where the text then fits") << "3126,00" << 0 << 4 << ""
                                                   << "5,00";
    QTest::newRow("type below the limit") << "12" << 2 << 0 << ""
                                          << "125";
    // One character is there, so three more fit, and "23456" is cut to "234".
    QTest::newRow("paste is cut at the limit") << "1" << 1 << 0 << "23456"
                                               << "1234";
    QTest::newRow("paste over a long text") << "3126,00" << 0 << 7 << "98765"
                                            << "9876";
    // Without the selection 5 characters remain, already above 4. Nothing is pasted and the
    // selection is not removed.
    QTest::newRow("paste without room") << "3126,00" << 0 << 2 << "9"
                                        << "3126,00";
    QTest::newRow("paste holds any text") << "" << 0 << 0 << "a-b"
                                          << "a-b";
    // The last character takes two UTF-16 units. After "1" and "23" only one unit is free, and
    // half a character must not be inserted, so it is left out whole.
    QTest::newRow("paste keeps a character of two units whole")
        << "1" << 1 << 0 << QString::fromUtf16(u"23\U0001F600") << "123";
    // 2 + 2 units fill the limit exactly, so here the character is kept.
    QTest::newRow("paste of a character of two units that fits")
        << "" << 0 << 0 << QString::fromUtf16(u"12\U0001F600")
        << QString::fromUtf16(u"12\U0001F600");
}

void TPlatformGuiTest::memoTypingLimit() {
    QFETCH(QString, text);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);
    TForm form;
    TCustomMemo memo(&form);
    memo.SetMaxLength(4);
    // The limit is set already, but it holds for typing and pasting only: text set by the program
    // is taken at full length, as the next line checks.
    memo.SetText(text);
    QCOMPARE(memo.Text(), text);
    QVERIFY(ShowActive(form));
    memo.setSelection(selectionStart, selectionLength);
    if (clipboard.isEmpty()) {
        QTest::keyClick(&memo, Qt::Key_5);
    } else {
        QGuiApplication::clipboard()->setText(clipboard);
        QTest::keyClick(&memo, Qt::Key_Insert, Qt::ShiftModifier);
    }
    QCOMPARE(memo.Text(), expected);
    // Deleting is never limited.
    memo.setSelection(0, 1);
    // For the rows that kept "3126,00" this leaves 6 characters, still above the limit, and must
    // work all the same.
    QTest::keyClick(&memo, Qt::Key_Delete);
    QCOMPARE(memo.Text(), expected.mid(1));
}

void TPlatformGuiTest::memoControlCharacters() {
    TForm form;
    TCustomMemo memo(&form);
    QVERIFY(ShowActive(form));
    QTest::keyClicks(&memo, "12");
    memo.selectAll();
    QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), "12");
    // End drops the selection. Without it the paste would replace "12" by "12", and the text could
    // not show that anything was pasted.
    QTest::keyClick(&memo, Qt::Key_End);
    QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(memo.Text(), "1212");
    // The paste is undone as one step, not character by character.
    QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(memo.Text(), "12");
    memo.setSelection(0, 1);
    QTest::keyClick(&memo, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(memo.Text(), "2");
    // Escape, Enter and a letter with Alt must leave the text as it is.
    QTest::keyClick(&memo, Qt::Key_Escape);
    QTest::keyClick(&memo, Qt::Key_Return);
    QTest::keyClick(&memo, Qt::Key_A, Qt::AltModifier);
    QCOMPARE(memo.Text(), "2");
    // The clipboard still holds the "1" that was cut, so the paste tried below has something it
    // could insert.
    memo.setReadOnly(true);
    QTest::keyClick(&memo, Qt::Key_End);
    QTest::keyClicks(&memo, "3");
    QTest::keyClick(&memo, Qt::Key_Backspace);
    QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(memo.Text(), "2");

    // The edit's context menu pastes within the limit too.
    memo.setReadOnly(false);
    // "2" leaves room for two more characters, so "3456" is cut to "34". The End key pressed above
    // has left the cursor behind the "2", which makes the result "234".
    memo.SetMaxLength(3);
    QGuiApplication::clipboard()->setText("3456");
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                            memo.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&memo, &event);
    QTRY_VERIFY(QApplication::activePopupWidget());
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QAction *paste = nullptr;
    // The entry is found by its label, mnemonic included, so a translated or reworded menu fails
    // at the check after the loop.
    for (QAction *action : menu->actions())
        if (action->text() == "&Paste")
            paste = action;
    QVERIFY(paste && paste->isEnabled());
    // Triggered before the menu closes, since the action belongs to the menu and may be gone with
    // it.
    paste->trigger();
    menu->close();
    QCOMPARE(memo.Text(), "234");
}

void TPlatformGuiTest::memoMiddleClickPastesWithinTheLimit() {
    QClipboard *clipboard = QGuiApplication::clipboard();
    // The middle button pastes the mouse selection, which is separate from the ordinary clipboard
    // and missing on platforms such as Windows.
    if (!clipboard->supportsSelection())
        QSKIP("the platform has no selection to paste");
    TForm form;
    TCustomMemo memo(&form);
    memo.resize(80, 21);
    memo.SetMaxLength(3);
    QVERIFY(ShowActive(form));
    clipboard->setText("12345", QClipboard::Selection);
    QTest::mouseClick(&memo, Qt::MiddleButton, {}, QPoint(10, 10));
    QTRY_COMPARE(memo.Text(), "123");
    memo.setReadOnly(true);
    // Emptied so that there is room again; only the read-only state can then keep the text out.
    memo.SetText("");
    QTest::mouseClick(&memo, Qt::MiddleButton, {}, QPoint(10, 10));
    QCOMPARE(memo.Text(), "");
}

void TPlatformGuiTest::memoChangeAndClick() {
    TForm form;
    TCustomMemo memo(&form);
    memo.resize(80, 21);
    int changes = 0;
    int clicks = 0;
    memo.SetOnChange([&](QObject *sender) {
        // A failed QCOMPARE returns from the lambda only, not from the test. The count below would
        // then be short as well.
        QCOMPARE(sender, &memo);
        ++changes;
        if (memo.Text() == "chyba")
            throw Exception("Chyba v OnChange");
    });
    memo.SetOnClick([&](QObject *) { ++clicks; });
    memo.SetText("12");
    // The same text again is no change, so the count stays at 1.
    memo.SetText("12");
    QCOMPARE(changes, 1);
    memo.SetText("chyba");
    QCOMPARE(changes, 2);
    // The handler throws after the text has changed. The new text stays, and the error ends in a
    // box instead of reaching the caller of SetText.
    QCOMPARE(memo.Text(), "chyba");
    QCOMPARE(TakeErrorTexts(), QStringList{"Chyba v OnChange."});

    QVERIFY(ShowActive(form));
    QTest::mouseClick(&memo, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(clicks, 1);
    QTest::mouseClick(&memo, Qt::RightButton, {}, QPoint(10, 10));
    QCOMPARE(clicks, 1);
    QTest::mousePress(&memo, Qt::LeftButton, {}, QPoint(10, 10));
    // The memo is 80 wide, so the button is released outside it and no click may be counted.
    QTest::mouseRelease(&memo, Qt::LeftButton, {}, QPoint(200, 10));
    QCOMPARE(clicks, 1);
}

// Arrow keys stay inside the container, in a circle, and go by other rules than Tab: from Check2,
// Tab would leave for C, while Right goes back to Check. NoStop, which Tab passes over, can be
// reached.
void TPlatformGuiTest::checkBoxArrows_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    QTest::newRow("Right") << "Check" << int(Qt::Key_Right) << "B";
    QTest::newRow("Down") << "Check" << int(Qt::Key_Down) << "B";
    // Going back from Check, DisabledInGroup is passed over and the search wraps to the end of
    // Group.
    QTest::newRow("Left wraps over a disabled one") << "Check" << int(Qt::Key_Left) << "Check2";
    QTest::newRow("Up wraps over a disabled one") << "Check" << int(Qt::Key_Up) << "Check2";
    QTest::newRow("Right wraps inside the container") << "Check2" << int(Qt::Key_Right) << "Check";
    QTest::newRow("Left reaches a control that is no tab stop")
        << "Check2" << int(Qt::Key_Left) << "NoStop";
}

void TPlatformGuiTest::checkBoxArrows() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    TFocusForm f;
    QVERIFY(ShowActive(f.Form));
    f.Control(from)->setFocus(Qt::OtherFocusReason);
    f.Log.clear();
    QTest::keyClick(f.Control(from), Qt::Key(key));
    QCOMPARE(FocusName(), to);
    // Exactly one exit and one entry: controls passed over on the way must not be entered.
    QCOMPARE(f.Log, (QStringList{"exit " + from, "enter " + to}));
}

void TPlatformGuiTest::checkBoxClick() {
    TForm form;
    TCheckBox check(&form);
    check.setText("Vyživ. manžel/ka:");
    check.setGeometry(10, 10, 120, 17);
    check.SetAlignment(taLeftJustify);
    QStringList clicks;
    check.SetOnClick([&](QObject *) { clicks << (check.isChecked() ? "on" : "off"); });
    // Ticking by the program is not a click, so the handler must stay silent here.
    check.setChecked(true);
    check.setChecked(false);
    QVERIFY(clicks.isEmpty());
    QVERIFY(ShowActive(form));
    QTest::mouseClick(&check, Qt::LeftButton, {}, QPoint(112, 8)); // the box, on the right
    QTest::mouseClick(&check, Qt::LeftButton, {}, QPoint(4, 8));   // the start of the text
    QTest::keyClick(&check, Qt::Key_Space);
    // The handler reads the state after the toggle, so the first click gives "on". After three
    // toggles the box is ticked, which the picture below depends on.
    QCOMPARE(clicks, (QStringList{"on", "off", "on"}));
    // The box is painted at the right end, where the first click hit it: ticking it changes no
    // pixel in the left half, where the text stands.
    if (RunsUnderWine())
        QSKIP("Wine's theme paints no check mark into a grabbed image; the clicks are checked");
    const QImage ticked = check.grab().toImage();
    check.setChecked(false);
    // A style may animate the change of state (the Windows styles do): the box is grabbed again
    // until the change shows.
    QRect changed;
    const auto changedPixels = [&] {
        const QImage cleared = check.grab().toImage();
        // Cleared on every try, so that pixels from an earlier stage of an animation are not
        // carried over.
        changed = {};
        // Pictures of different size cannot be compared pixel by pixel; the polling then tries
        // again.
        if (cleared.size() != ticked.size())
            return false;
        for (int y = 0; y < ticked.height(); ++y)
            for (int x = 0; x < ticked.width(); ++x)
                if (ticked.pixel(x, y) != cleared.pixel(x, y))
                    changed |= QRect(x, y, 1, 1);
        return !changed.isEmpty();
    };
    QTRY_VERIFY(changedPixels());
    // Compared with the width of the picture, not of the widget, because on a scaled screen a
    // grabbed picture has more pixels than the 120 of the widget.
    QVERIFY2(changed.left() >= ticked.width() / 2,
             qPrintable(QStringLiteral("ticking changes pixels from x = %1 of %2")
                            .arg(changed.left())
                            .arg(ticked.width())));
}

void TPlatformGuiTest::memoAccessibility() {
    TForm form;
    TCustomMemo memo(&form);
    memo.SetMaxLength(4);
    memo.SetText("12");
    int changes = 0;
    // Set after the first text, so only the edits made through the interface are counted.
    memo.SetOnChange([&](QObject *) { ++changes; });
    QVERIFY(ShowActive(form));
    // Asked for before the memo is made read-only, as a screen reader may be while it is set up.
    QAccessibleInterface *memoInterface = QAccessible::queryAccessibleInterface(&memo);
    QVERIFY(memoInterface);
    QCOMPARE(memoInterface->role(), QAccessible::EditableText);
    QVERIFY(memoInterface->state().editable);
    QVERIFY(!memoInterface->state().readOnly);
    QAccessibleEditableTextInterface *editing = memoInterface->editableTextInterface();
    QVERIFY(editing);
    // Edits through it keep to the typing limit and raise OnChange as typing does.
    editing->insertText(2, "345");
    QCOMPARE(memo.Text(), "1234");
    editing->deleteText(0, 1);
    QCOMPARE(memo.Text(), "234");
    QCOMPARE(changes, 2);
    QAccessibleTextInterface *reading = memoInterface->textInterface();
    QVERIFY(reading);
    QCOMPARE(reading->characterCount(), 3);
    QCOMPARE(reading->text(0, 3), "234");
    QCOMPARE(memoInterface->text(QAccessible::Value), "234");
    const QRect first = reading->characterRect(0);
    // The interface reports screen coordinates, so the memo's rectangle is moved to the screen
    // before the two are compared.
    QVERIFY(QRect(memo.mapToGlobal(QPoint(0, 0)), memo.size()).contains(first));
    QVERIFY(reading->characterRect(1).left() > first.left());
    // The way back: the middle of the first character's rectangle must lead to offset 0 again.
    QCOMPARE(reading->offsetAtPoint(first.center()), 0);

    memo.setReadOnly(true);
    // The interface obtained earlier is asked again on purpose: it must follow the memo's present
    // state, not the one it was created in.
    QVERIFY(memoInterface->state().readOnly);
    QVERIFY(!memoInterface->state().editable);
    QVERIFY(!memoInterface->editableTextInterface());
    // A read-only memo must ignore this, while reading goes on as before.
    memoInterface->setText(QAccessible::Value, "9");
    QCOMPARE(memo.Text(), "234");
    QCOMPARE(memoInterface->textInterface()->text(0, 3), "234");
}

// Supplies main with a QApplication, which widgets need. The moc output is included after it
// because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(TPlatformGuiTest)
#include "PlatformGuiTest.moc"
