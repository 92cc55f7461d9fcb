// The number field: its state after construction, the setters and OnChange, the key filter and
// typing limit, the decimal marks, the commit points, their OnChange and their failures, Enter,
// clicks and integer mode.
#include "Conversions.h"
#include "FloatErrors.h"
#include "GuiTest.h"
#include "TestForm.h"

#include <QClipboard>
#include <QTest>

#include <functional>
#include <limits>

// Drives the number field through setters, keys, clicks and focus changes, and compares its value,
// text, OnChange count and focus events. Value and Text can differ: SetValue writes the text from
// the value, while typing changes the text alone until a commit reads it back. Commits happen on
// entering, on leaving and on Enter. Slots that work with the focus show a form first, then clear
// its log and counters just before the action. Expected error messages are collected with
// TakeErrorTexts.
Q_DECLARE_METATYPE(TNumberType)

namespace {

/// Counts the OnChange of a field, from the moment it is made.
struct TChangeCounter {
    int Count = 0;
    explicit TChangeCounter(TDWNumberEdit &field) {
        // The handler keeps a pointer to this counter, so the counter must not be copied or moved,
        // and must live as long as the field can raise OnChange.
        field.SetOnChange([this](QObject *) { ++Count; });
    }
};

} // namespace

class TNumberEditTest : public TGuiTest {
    Q_OBJECT

private slots:
    void construction();
    void amountText_data();
    void amountText();
    void settersAndOnChange();
    void storedSettingsRaiseNothing();
    void keyFilter_data();
    void keyFilter();
    void typingLimit();
    void enterCommitsAndMovesOn();
    void enterWrapsToTheFirstStop();
    void enterOnNoForm();
    void enterInEmptyFieldDoesNothing();
    void enteringCommitsWhatIsShown();
    void commitOfANewValueRaisesOnChange();
    void commitFailures_data();
    void commitFailures();
    void amountCheckRefusesLikeATextThatDoesNotRead();
    void destinationOfAFailedLeavingIsSelected();
    void periodSeparatorRejectsTypedComma();
    void regionalSeparatorIsTyped_data();
    void regionalSeparatorIsTyped();
    void clickAndReadOnly();
    void integerOutOfRange();
    void newAlignmentKeepsTextLimitAndFocus();
};

void TNumberEditTest::construction() {
    TDWNumberEdit field;
    QCOMPARE(field.Decimals(), 2);
    QCOMPARE(field.Digits(), 16);
    // The typing limit follows Digits; no slot sets it directly.
    QCOMPARE(field.MaxLength(), 16);
    QCOMPARE(field.Alignment(), taRightJustify);
    QVERIFY(field.alignment() & Qt::AlignRight);
    QCOMPARE(field.NumberType(), ntReal);
    QCOMPARE(field.Value(), 0.0L);
    QCOMPARE(field.size(), QSize(80, 21));
    QCOMPARE(field.Text(), "0,00");
    QVERIFY(!field.isReadOnly());

    // The separator is not a property of one field: a field made after the change shows the new
    // one. Slots that follow expect the comma, so the setting must not outlast this slot.
    SetDecimalSeparator(u'.');
    TDWNumberEdit period;
    QCOMPARE(period.Text(), "0.00");
}

void TNumberEditTest::amountText_data() {
    // QFETCH can deliver this type because it is declared as a metatype at the top.
    QTest::addColumn<TNumberType>("type");
    QTest::addColumn<int>("digits");
    QTest::addColumn<long double>("value");
    QTest::addColumn<QString>("text");
    // What Value() gives back. A real field keeps the value unrounded behind its rounded text; an
    // integer field keeps the rounded one.
    QTest::addColumn<long double>("stored");
    QTest::newRow("12.5") << ntReal << 16 << 12.5L << "12,50" << 12.5L;
    // 0.125 is exact in binary, so this is a true half. Rounding to even would give 0,12 instead.
    QTest::newRow("a half goes away from zero") << ntReal << 16 << 0.125L << "0,13" << 0.125L;
    QTest::newRow("negative half") << ntReal << 16 << -0.125L << "-0,13" << -0.125L;
    QTest::newRow("small negative loses its sign") << ntReal << 16 << -0.004L << "0,00" << -0.004L;
    QTest::newRow("carry") << ntReal << 16 << 99.996L << "100,00" << 99.996L;
    // 1e16 has 17 digits before the decimal mark, one more than Digits allows, so the text turns
    // to the exponent form.
    QTest::newRow("past the precision") << ntReal << 16 << 1e16L << "1E16" << 1e16L;
    // Digits is compared with the digits before the mark: 3126 has four and fits, and the decimals
    // come on top.
    QTest::newRow("Digits 4") << ntReal << 4 << 3126.0L << "3126,00" << 3126.0L;
    // Three digits before the mark exceed two, so the number is written with two significant
    // digits.
    QTest::newRow("Digits 2") << ntReal << 2 << 123.0L << "1,2E02" << 123.0L;
    QTest::newRow("Digits 0 counts as 2") << ntReal << 0 << 123.0L << "1,2E02" << 123.0L;
    // Unlike the real mode, integer mode takes a half to the even neighbour: 2.5 gives 2 and 3.5
    // gives 4.
    QTest::newRow("integer half to even down") << ntInteger << 16 << 2.5L << "2" << 2.0L;
    QTest::newRow("integer half to even up") << ntInteger << 16 << 3.5L << "4" << 4.0L;
    QTest::newRow("integer negative half") << ntInteger << 16 << -2.5L << "-2" << -2.0L;
    QTest::newRow("integer rounds") << ntInteger << 16 << 2.4L << "2" << 2.0L;
    // This is the largest double below 2^63; 2^63 itself would no longer fit a signed 64-bit
    // integer.
    QTest::newRow("integer largest")
        << ntInteger << 16 << 0x1p63L - 1024 << "9223372036854774784" << 0x1p63L - 1024;
}

void TNumberEditTest::amountText() {
    QFETCH(TNumberType, type);
    QFETCH(int, digits);
    QFETCH(long double, value);
    QFETCH(QString, text);
    QFETCH(long double, stored);
    TDWNumberEdit field;
    // Digits and type go in before the value, so that the value is formatted and rounded under
    // both.
    field.SetDigits(static_cast<uint16_t>(digits));
    field.SetNumberType(type);
    field.SetValue(value);
    QCOMPARE(field.Text(), text);
    QCOMPARE(field.Value(), stored);
}

void TNumberEditTest::settersAndOnChange() {
    struct TCase {
        const char *Name;
        std::function<void(TDWNumberEdit &)> Action;
        // A setter raises OnChange when the text changes. SetValue(0.001) stores a new value but
        // still shows 0,00, so it counts none.
        int Changes;
        QString Text;
    };
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const TCase cases[] = {
        {"same value", [](TDWNumberEdit &f) { f.SetValue(0); }, 0, "0,00"},
        {"minus zero is zero", [](TDWNumberEdit &f) { f.SetValue(-0.0L); }, 0, "0,00"},
        {"NaN is never stored", [=](TDWNumberEdit &f) { f.SetValue(nan); }, 0, "0,00"},
        {"new value, same text", [](TDWNumberEdit &f) { f.SetValue(0.001L); }, 0, "0,00"},
        {"new value", [](TDWNumberEdit &f) { f.SetValue(12.5L); }, 1, "12,50"},
        {"same value again",
         [](TDWNumberEdit &f) {
             // The first call changes the text and raises OnChange; the second finds the value
             // already there, which leaves the total at one.
             f.SetValue(12.5L);
             f.SetValue(12.5L);
         },
         1, "12,50"},
        {"same digits", [](TDWNumberEdit &f) { f.SetDigits(16); }, 0, "0,00"},
        {"new digits, same text", [](TDWNumberEdit &f) { f.SetDigits(4); }, 0, "0,00"},
        {"same decimals", [](TDWNumberEdit &f) { f.SetDecimals(2); }, 0, "0,00"},
        {"new decimals", [](TDWNumberEdit &f) { f.SetDecimals(0); }, 1, "0"},
        {"same number type", [](TDWNumberEdit &f) { f.SetNumberType(ntReal); }, 0, "0,00"},
        {"integer mode", [](TDWNumberEdit &f) { f.SetNumberType(ntInteger); }, 1, "0"},
        {"new alignment", [](TDWNumberEdit &f) { f.SetAlignment(taCenter); }, 0, "0,00"},
        {"same text set", [](TDWNumberEdit &f) { f.SetText("0,00"); }, 0, "0,00"},
    };
    for (const TCase &c : cases) {
        TDWNumberEdit field;
        TChangeCounter changes(field);
        c.Action(field);
        COMPARE_CASE(c.Name, changes.Count, c.Changes);
        COMPARE_CASE(c.Name, field.Text(), c.Text);
        // Checked separately because a NaN is unequal even to itself, so a comparison could not
        // find it.
        QVERIFY2(!std::isnan(field.Value()), c.Name);
    }
    TDWNumberEdit field;
    field.SetDigits(4);
    QCOMPARE(field.MaxLength(), 4);
    // Not raising OnChange does not mean that the value was ignored: it is stored although the
    // text stays 0,00.
    field.SetValue(0.001L);
    QCOMPARE(field.Value(), 0.001L);
}

void TNumberEditTest::storedSettingsRaiseNothing() {
    // As a layout is loaded: the settings through the setters, the handlers last.
    TForm form;
    TDWNumberEdit count(&form);
    count.SetAlignment(taRightJustify);
    count.SetDigits(2);
    count.SetDecimals(2);
    // Integer mode overrides the two decimals set above, so the text is 0 and not 0,00.
    count.SetNumberType(ntInteger);
    QCOMPARE(count.Text(), "0");
    TChangeCounter changes(count);
    QVERIFY(ShowActive(form));
    // The 1 replaces the shown 0 and the 2 follows it. Digits is 2, so the 3 is refused, which
    // makes two changes for three keys.
    QTest::keyClicks(&count, "123");
    QCOMPARE(count.Text(), "12");
    QCOMPARE(changes.Count, 2);
}

void TNumberEditTest::keyFilter_data() {
    QTest::addColumn<TNumberType>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selectionStart"); // -1: the caret at the end
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("reachesOnKeyPress");
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    auto row = [&](const char *name, TNumberType type, const QString &text, int start, int length,
                   Qt::Key key, int modifiers, const QString &expected) {
        // A key should reach OnKeyPress if it changes the text, as Backspace does. Delete and
        // Insert change it too but type no character, so they are left out.
        const bool typed = key != Qt::Key_Delete && key != Qt::Key_Insert && expected != text;
        QTest::newRow(name) << type << text << start << length << int(key) << modifiers << expected
                            << typed;
    };
    row("digit", ntReal, "", -1, 0, Qt::Key_7, none, "7");
    row("keypad digit", ntReal, "1", -1, 0, Qt::Key_7, int(Qt::KeypadModifier), "17");
    row("comma", ntReal, "12", -1, 0, Qt::Key_Comma, none, "12,");
    row("second comma", ntReal, "12,5", -1, 0, Qt::Key_Comma, none, "12,5");
    row("comma first", ntReal, "", -1, 0, Qt::Key_Comma, none, "");
    // The comma is refused even where it would replace the existing one. The text looks the same
    // either way; the missing OnKeyPress tells the difference.
    row("comma over the only comma", ntReal, "12,5", 2, 1, Qt::Key_Comma, none, "12,5");
    // An empty field refuses a leading comma, yet this one is taken: the filter looks at the text
    // as it stands before the selection is replaced.
    row("comma over the whole text", ntReal, "125", 0, 3, Qt::Key_Comma, none, ",");
    row("point", ntReal, "12", -1, 0, Qt::Key_Period, none, "12");
    row("minus", ntReal, "12", -1, 0, Qt::Key_Minus, none, "12");
    row("space", ntReal, "12", -1, 0, Qt::Key_Space, none, "12");
    row("letter", ntReal, "12", -1, 0, Qt::Key_E, none, "12");
    row("Escape", ntReal, "12", -1, 0, Qt::Key_Escape, none, "12");
    row("Backspace", ntReal, "12,5", -1, 0, Qt::Key_Backspace, none, "12,");
    row("Backspace removes the comma", ntReal, "12,", -1, 0, Qt::Key_Backspace, none, "12");
    row("Delete removes the comma", ntReal, "12,5", 2, 0, Qt::Key_Delete, none, "125");
    row("Delete empties", ntReal, "12,5", 0, 4, Qt::Key_Delete, none, "");
    row("Ctrl+V pastes nothing", ntReal, "12", -1, 0, Qt::Key_V, ctrl, "12");
    row("Ctrl+X cuts nothing", ntReal, "12", 0, 2, Qt::Key_X, ctrl, "12");
    // This paste goes round the key filter, so a field can hold text that is no number and the
    // commit has to cope with it.
    row("Shift+Insert pastes unfiltered", ntReal, "12", -1, 0, Qt::Key_Insert,
        int(Qt::ShiftModifier), "12a-b.");
    row("integer digit", ntInteger, "1", -1, 0, Qt::Key_0, none, "10");
    row("integer comma", ntInteger, "12", -1, 0, Qt::Key_Comma, none, "12");
    row("integer Backspace", ntInteger, "12", -1, 0, Qt::Key_Backspace, none, "1");
    row("integer Ctrl+V", ntInteger, "12", -1, 0, Qt::Key_V, ctrl, "12");
}

void TNumberEditTest::keyFilter() {
    QFETCH(TNumberType, type);
    QFETCH(QString, text);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, expected);
    QFETCH(bool, reachesOnKeyPress);
    TTestForm f;
    f.First.SetNumberType(type);
    QVERIFY(ShowActive(f.Form));
    f.First.setFocus(Qt::OtherFocusReason);
    QStringList pressed;
    f.First.SetOnKeyPress([&](QObject *, char16_t &c) { pressed << QString(QChar(c)); });
    // The text is set before the caret or selection, because setting it would drop them.
    f.First.SetText(text);
    if (selectionStart < 0)
        f.First.end(false);
    else
        f.First.setSelection(selectionStart, selectionLength);
    // None of these characters passes the filter when typed, so finding them in the text proves a
    // paste.
    QGuiApplication::clipboard()->setText("a-b.");
    QTest::keyClick(&f.First, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(f.First.Text(), expected);
    // A refused character reaches no OnKeyPress either; keys that type none never do.
    QCOMPARE(pressed.size(), reachesOnKeyPress ? 1 : 0);
    // Neither a refused key nor Escape may move the focus.
    QCOMPARE(FocusName(), "First");
}

void TNumberEditTest::typingLimit() {
    TTestForm f;
    f.First.SetDigits(4);
    // The text takes seven characters, more than the limit of four: the limit holds for typing and
    // not for what the program shows.
    f.First.SetValue(3126);
    QCOMPARE(f.First.Text(), "3126,00");
    QVERIFY(ShowActive(f.Form));
    f.First.setFocus(Qt::OtherFocusReason);
    f.First.end(false);
    QTest::keyClick(&f.First, Qt::Key_5);
    QCOMPARE(f.First.Text(), "3126,00");
    // Replacing the three characters ,00 would leave 31265, which is five characters and still
    // over the limit, so the key is refused.
    f.First.setSelection(4, 3);
    QTest::keyClick(&f.First, Qt::Key_5);
    QCOMPARE(f.First.Text(), "3126,00");
    // Replacing 26,00 leaves 319, which is within the limit. Of the 8 and 7 typed next, just the 8
    // still fits.
    f.First.setSelection(2, 5);
    QTest::keyClick(&f.First, Qt::Key_9);
    QCOMPARE(f.First.Text(), "319");
    QTest::keyClicks(&f.First, "87");
    QCOMPARE(f.First.Text(), "3198");
    // A value that the program sets is never cut.
    f.First.SetValue(12345.678L);
    // Five digits before the mark exceed the four of Digits, so 12345.678 is shown rounded to four
    // significant digits.
    QCOMPARE(f.First.Text(), "1,235E04");
}

void TNumberEditTest::enterCommitsAndMovesOn() {
    TTestForm f;
    QVERIFY(ShowActive(f.Form));
    f.First.setFocus(Qt::OtherFocusReason);
    // The handler records where the focus is at that moment, which shows whether a key is reported
    // before or after the focus moves.
    f.First.SetOnKeyPress([&](QObject *, char16_t &key) {
        f.Log << QString("key %1 with the focus in %2").arg(int(key)).arg(FocusName());
    });
    f.Log.clear();
    QTest::keyClicks(&f.First, "12,5");
    QTest::keyClick(&f.First, Qt::Key_Return);
    QCOMPARE(f.First.Value(), 12.5L);
    QCOMPARE(f.First.Text(), "12,50");
    QCOMPARE(FocusName(), "Second");
    // The codes are those of 1, 2, the comma, 5 and Enter. Enter comes last: the field commits,
    // the focus moves, and then First's handler hears of the key while Second already has the
    // focus.
    QCOMPARE(f.Log, (QStringList{"key 49 with the focus in First", "key 50 with the focus in First",
                                 "key 44 with the focus in First", "key 53 with the focus in First",
                                 "exit First", "enter Second", "key 13 with the focus in Second"}));
    // Keypad Enter acts the same, over the result field that is no tab stop.
    QTest::keyClick(&f.Second, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(FocusName(), "Combo");
}

void TNumberEditTest::enterWrapsToTheFirstStop() {
    TTestForm f;
    QVERIFY(ShowActive(f.Form));
    f.Last.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&f.Last, Qt::Key_Return);
    // Last is the end of the tab order and Check its beginning.
    QCOMPARE(FocusName(), "Check");
}

void TNumberEditTest::enterOnNoForm() {
    QWidget window;
    TDWNumberEdit field(&window);
    field.setObjectName("Field");
    int pressed = 0;
    field.SetOnKeyPress([&](QObject *, char16_t &) { ++pressed; });
    QVERIFY(ShowActive(window));
    field.setFocus(Qt::OtherFocusReason);
    field.SetText("7");
    // Without a form, Enter still commits the value, but the focus stays, the text is not
    // rewritten as 7,00, and OnKeyPress is raised once.
    QTest::keyClick(&field, Qt::Key_Return);
    QCOMPARE(FocusName(), "Field");
    QCOMPARE(field.Value(), 7.0L);
    QCOMPARE(field.Text(), "7");
    QCOMPARE(pressed, 1);
}

void TNumberEditTest::enterInEmptyFieldDoesNothing() {
    TTestForm f;
    QVERIFY(ShowActive(f.Form));
    f.First.setFocus(Qt::OtherFocusReason);
    f.First.SetValue(5);
    int pressed = 0;
    f.First.SetOnKeyPress([&](QObject *, char16_t &) { ++pressed; });
    f.First.selectAll();
    QTest::keyClick(&f.First, Qt::Key_Delete);
    QTest::keyClick(&f.First, Qt::Key_Return);
    QCOMPARE(FocusName(), "First");
    // Deleting the text does not touch the value, and the refused Enter reads nothing, so the
    // earlier 5 is kept.
    QCOMPARE(f.First.Value(), 5.0L);
    QCOMPARE(pressed, 0);
}

void TNumberEditTest::enteringCommitsWhatIsShown() {
    TTestForm f;
    QVERIFY(ShowActive(f.Form));
    // The value has more decimals than the text shows, which lets the slot see entering replace it
    // with the shown amount.
    f.Second.SetValue(12.5678L);
    QCOMPARE(f.Second.Text(), "12,57");
    TChangeCounter changes(f.Second);
    f.Log.clear();
    QTest::mouseClick(&f.Second, Qt::LeftButton);
    // 12.57 has no exact binary form, so the expected value comes from the same text conversion
    // and not from a literal that might differ in its last bits.
    QCOMPARE(f.Second.Value(), TextToAmount(u"12,57"));
    // The text stays, but Value changed: OnChange tells so once.
    QCOMPARE(changes.Count, 1);
    QCOMPARE(f.Log, (QStringList{"exit Check", "enter Second"}));
    // Entered by Tab the whole text is selected; the click above placed the caret.
    QTest::keyClick(&f.Second, Qt::Key_Backtab);
    // The focus goes back to First and returns by Tab, because the click has already put it in
    // Second without selecting the text.
    QTest::keyClick(&f.First, Qt::Key_Tab);
    QCOMPARE(f.Second.selectedText(), "12,57");
}

void TNumberEditTest::commitOfANewValueRaisesOnChange() {
    struct TCase {
        const char *Name;
        const char *Typed;
        std::function<void(TTestForm &)> Leave;
        // OnChange counts here for a new value or a rewritten text, and once when both change: 150
        // becomes 150,00 with a single event. Typing 32000 over the same amount still rewrites the
        // text, so it counts one too.
        int Changes;
        long double Value;
        const char *Text;
    };
    const auto tab = [](TTestForm &f) { QTest::keyClick(&f.First, Qt::Key_Tab); };
    const auto enter = [](TTestForm &f) { QTest::keyClick(&f.First, Qt::Key_Return); };
    // The result field is no tab stop, but a click can still give it the focus.
    const auto click = [](TTestForm &f) { QTest::mouseClick(&f.Result, Qt::LeftButton); };
    const TCase cases[] = {
        {"new amount as shown, Tab", "31000,00", tab, 1, 31000, "31000,00"},
        {"new amount as shown, Enter", "31000,00", enter, 1, 31000, "31000,00"},
        {"new amount as shown, a click", "31000,00", click, 1, 31000, "31000,00"},
        {"new amount to rewrite, Enter", "150", enter, 1, 150, "150,00"},
        {"the same amount as shown", "32000,00", tab, 0, 32000, "32000,00"},
        {"the same amount otherwise", "32000", click, 1, 32000, "32000,00"},
    };
    for (const TCase &c : cases) {
        TTestForm f;
        f.First.SetValue(32000);
        QVERIFY(ShowActive(f.Form));
        f.First.setFocus(Qt::OtherFocusReason);
        f.First.selectAll();
        QTest::keyClicks(&f.First, c.Typed);
        // Attached after the typing, so the changes made by each key are not counted and what
        // remains is the commit's own.
        TChangeCounter changes(f.First);
        c.Leave(f);
        COMPARE_CASE(c.Name, changes.Count, c.Changes);
        COMPARE_CASE(c.Name, f.First.Value(), c.Value);
        COMPARE_CASE(c.Name, f.First.Text(), QString::fromLatin1(c.Text));
        COMPARE_CASE(c.Name, FocusName() != "First", true);
    }
}

void TNumberEditTest::commitFailures_data() {
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("text");
    // Three commit points with three texts each make nine rows.
    for (const char *point : {"leaving", "entering", "Enter"}) {
        QTest::newRow(qPrintable(QString(point) + ", empty text")) << point << "";
        QTest::newRow(qPrintable(QString(point) + ", pasted letters")) << point << "12a";
        // The filter refuses a typed minus, so this text has to be set or pasted.
        QTest::newRow(qPrintable(QString(point) + ", lone minus")) << point << "-";
    }
}

void TNumberEditTest::commitFailures() {
    QFETCH(QString, point);
    QFETCH(QString, text);
    TTestForm f;
    f.Second.SetValue(5);
    QVERIFY(ShowActive(f.Form));
    TChangeCounter changes(f.Second);
    int pressed = 0;
    f.Second.SetOnKeyPress([&](QObject *, char16_t &) { ++pressed; });
    if (point == "entering") {
        f.First.setFocus(Qt::OtherFocusReason);
        // The bad text goes in while First has the focus, so leaving First succeeds and the
        // failure belongs to entering Second.
        f.Second.SetText(text);
        // SetText may itself have raised OnChange; the count starts again from here.
        changes.Count = 0;
        f.Log.clear();
        QTest::keyClick(&f.First, Qt::Key_Tab);
        // No re-format, no selection, no OnEnter; the field keeps the focus.
        QTRY_COMPARE(FocusName(), "Second");
        // First has been left in the normal way, but the failed entry keeps the enter event from
        // being raised.
        QCOMPARE(f.Log, (QStringList{"exit First"}));
        QVERIFY(!f.Second.hasSelectedText());
    } else {
        f.Second.setFocus(Qt::OtherFocusReason);
        f.Second.SetText(text);
        changes.Count = 0;
        f.Log.clear();
        QTest::keyClick(&f.Second, point == "leaving" ? Qt::Key_Tab : Qt::Key_Return);
        if (point == "leaving") {
            // The focus goes where it was sent, but the destination is not entered.
            QTRY_COMPARE(FocusName(), "Combo");
            // The failed commit also holds back the exit event of Second, so the log stays empty
            // although the focus has moved.
            QCOMPARE(f.Log, QStringList{});
        } else if (text.isEmpty()) {
            // Enter is refused in an empty field: nothing is read, nothing is shown.
            QCOMPARE(FocusName(), "Second");
            QCOMPARE(TakeErrorTexts(), QStringList{});
            QCOMPARE(pressed, 0);
            // No commit was tried, so the checks below, which expect an error message, do not
            // apply.
            return;
        } else {
            // Enter with a text that does not read keeps the focus in the field, in contrast to
            // Tab, which lets it go.
            QTRY_COMPARE(FocusName(), "Second");
            QCOMPARE(f.Log, QStringList{});
            QCOMPARE(pressed, 0);
        }
    }
    QCOMPARE(TakeErrorTexts(), QStringList{ConvertErrorText(text)});
    // A failed commit leaves the old value and the faulty text side by side, so the user can
    // correct what was typed.
    QCOMPARE(f.Second.Value(), 5.0L);
    QCOMPARE(f.Second.Text(), text);
    QCOMPARE(changes.Count, 0);
    // Waits until the form is active again after the message, so that the row does not end in the
    // middle of that change.
    QTRY_VERIFY(f.Form.isActiveWindow());
}

void TNumberEditTest::amountCheckRefusesLikeATextThatDoesNotRead() {
    TTestForm f;
    f.First.SetValue(5);
    // The check refuses by throwing. 100 itself passes and 101 does not, which the two entries
    // below use.
    f.First.SetAmountCheck([](Amount amount) {
        if (amount > 100)
            throw Exception("Příliš");
    });
    QVERIFY(ShowActive(f.Form));
    TChangeCounter changes(f.First);
    f.First.setFocus(Qt::OtherFocusReason);
    f.First.selectAll();
    QTest::keyClicks(&f.First, "101");
    changes.Count = 0;
    f.Log.clear();
    QTest::keyClick(&f.First, Qt::Key_Tab);
    // The message is the exception's text with a full stop added.
    QCOMPARE(TakeErrorTexts(), QStringList{"Příliš."});
    QTRY_COMPARE(FocusName(), "Second");
    QCOMPARE(f.First.Value(), 5.0L);
    // The refused amount stays visible while the value is still 5.
    QCOMPARE(f.First.Text(), "101");
    QCOMPARE(changes.Count, 0);
    QCOMPARE(f.Log, QStringList{});
    // Entering fails on it too; an amount that the check takes commits as usual.
    QTest::keyClick(&f.Second, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(TakeErrorTexts(), QStringList{"Příliš."});
    QTRY_COMPARE(FocusName(), "First");
    f.First.selectAll();
    QTest::keyClicks(&f.First, "100");
    QTest::keyClick(&f.First, Qt::Key_Return);
    QCOMPARE(TakeErrorTexts(), QStringList{});
    QCOMPARE(f.First.Value(), 100.0L);
    QCOMPARE(f.First.Text(), "100,00");
}

void TNumberEditTest::destinationOfAFailedLeavingIsSelected() {
    for (const bool byEnter : {false, true}) {
        TTestForm f;
        QVERIFY(ShowActive(f.Form));
        f.First.setFocus(Qt::OtherFocusReason);
        // Unreadable text makes the leaving itself fail; the Enter case below replaces it with
        // text that reads.
        f.First.SetText("12a");
        f.Log.clear();
        // A box from the leaving itself or from a handler that it runs drops the entry alike.
        if (byEnter) {
            f.First.SetText("12");
            // Set after the text, so that it throws during the commit, when 12 is rewritten as
            // 12,00, and not in SetText.
            f.First.SetOnChange([](QObject *) { throw Exception("Chyba"); });
            QTest::keyClick(&f.First, Qt::Key_Return);
        } else {
            QTest::keyClick(&f.First, Qt::Key_Tab);
        }
        QCOMPARE(TakeErrorTexts().size(), 1);
        QTRY_COMPARE(FocusName(), "Second");
        // With Enter the amount was committed and First was left before the handler's error took
        // effect, so its exit is logged. With Tab the leaving itself failed. Second logs no entry
        // in either case.
        QCOMPARE(f.Log, byEnter ? QStringList{"exit First"} : QStringList{});
        // The text is selected even though the entry was dropped, so typing 5000 replaces 0,00 and
        // is not added to it.
        QCOMPARE(f.Second.selectedText(), "0,00");
        QTest::keyClicks(&f.Second, "5000");
        QCOMPARE(f.Second.Text(), "5000");
    }
}

void TNumberEditTest::periodSeparatorRejectsTypedComma() {
    SetDecimalSeparator(u'.');
    TTestForm f;
    QVERIFY(ShowActive(f.Form));
    f.First.setFocus(Qt::OtherFocusReason);
    QCOMPARE(f.First.Text(), "0.00");
    f.First.selectAll();
    // The comma gets into the text although the point is the separator, and the point after it is
    // then not taken. Enter therefore finds 12,5, which does not convert under this setting, and
    // the value stays 0.
    QTest::keyClicks(&f.First, "12,5.");
    QTest::keyClick(&f.First, Qt::Key_Return);
    QCOMPARE(TakeErrorTexts(), QStringList{ConvertErrorText("12,5")});
    QTRY_COMPARE(FocusName(), "First");
    QCOMPARE(f.First.Value(), 0.0L);
}

void TNumberEditTest::regionalSeparatorIsTyped_data() {
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<long double>("value");
    QTest::newRow("point settings, point") << QChar(u'.') << "20000.50"
                                           << "20000.50" << 20000.5L;
    // The second point is dropped and the digits close up, so 1.2.3 becomes 1.23.
    QTest::newRow("point settings, one mark only") << QChar(u'.') << "1.2.3"
                                                   << "1.23" << 1.23L;
    QTest::newRow("point settings, keypad key") << QChar(u'.') << "12\\5"
                                                << "12.5" << 12.5L;
    // With the comma as separator, a point from the main keys is dropped: 20000.50 leaves the
    // digits 2000050.
    QTest::newRow("comma settings, point") << QChar(u',') << "20000.50"
                                           << "2000050" << 2000050.0L;
    // The keypad's key stands for whichever separator is set, so the same key gives a comma here
    // and a point above.
    QTest::newRow("comma settings, keypad key") << QChar(u',') << "12\\5"
                                                << "12,5" << 12.5L;
    // The keypad's key is held to one mark as well: the comma is already there, so its key adds
    // nothing.
    QTest::newRow("keypad key after a comma") << QChar(u',') << "1,2\\3"
                                              << "1,23" << 1.23L;
}

void TNumberEditTest::regionalSeparatorIsTyped() {
    QFETCH(QChar, separator);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(long double, value);
    // Set before the form is made, so that its fields start with this separator.
    SetDecimalSeparator(separator.unicode());
    TTestForm f;
    QVERIFY(ShowActive(f.Form));
    f.First.setFocus(Qt::OtherFocusReason);
    f.First.selectAll();
    // A backslash stands for the keypad's decimal key, which gives the point on a US layout.
    for (const QChar c : typed) {
        if (c == u'\\')
            QTest::keyClick(&f.First, Qt::Key_Period, Qt::KeypadModifier);
        else
            QTest::keyClick(&f.First, c.toLatin1());
    }
    QCOMPARE(f.First.Text(), text);
    QTest::keyClick(&f.First, Qt::Key_Return);
    QCOMPARE(TakeErrorTexts(), QStringList{});
    QCOMPARE(f.First.Value(), value);
}

void TNumberEditTest::clickAndReadOnly() {
    TTestForm f;
    QVERIFY(ShowActive(f.Form));
    int clicks = 0;
    f.Result.SetOnClick([&](QObject *) {
        f.Log << "click Result";
        ++clicks;
    });
    f.Result.SetValue(42);
    f.Log.clear();
    QTest::mouseClick(&f.Result, Qt::LeftButton, {}, QPoint(40, 10));
    // The click reaches the handler after the focus has moved and the field has been entered.
    QCOMPARE(f.Log, (QStringList{"exit Check", "enter Result", "click Result"}));
    // A click on a field that already has the focus must still raise OnClick.
    QTest::mouseClick(&f.Result, Qt::LeftButton, {}, QPoint(40, 10));
    QCOMPARE(clicks, 2);
    QTest::mouseClick(&f.Result, Qt::RightButton, {}, QPoint(40, 10));
    QCOMPARE(clicks, 2);
    // A result field takes no edits, but Enter still moves the focus on.
    QTest::keyClicks(&f.Result, "1,");
    QTest::keyClick(&f.Result, Qt::Key_Backspace);
    QGuiApplication::clipboard()->setText("9");
    // Elsewhere this paste escapes the key filter; a result field must refuse it all the same.
    QTest::keyClick(&f.Result, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(f.Result.Text(), "42,00");
    QTest::keyClick(&f.Result, Qt::Key_Return);
    QCOMPARE(FocusName(), "Combo");
}

void TNumberEditTest::integerOutOfRange() {
    TTestForm f;
    f.First.SetNumberType(ntInteger);
    // 1e19 is beyond 2^63, about 9.22e18, so it cannot be rounded to a 64-bit integer. The setter
    // throws and the text stays as it was.
    QVERIFY_THROWS_EXCEPTION(EInvalidOp, f.First.SetValue(1e19L));
    QCOMPARE(f.First.Text(), "0");
    QVERIFY(ShowActive(f.Form));
    f.Second.SetNumberType(ntInteger);
    // The pasted number has 20 digits, more than the default limit of 16. With Digits at 0 it
    // arrives uncut.
    f.Second.SetDigits(0);
    f.Second.setFocus(Qt::OtherFocusReason);
    f.Second.selectAll();
    QGuiApplication::clipboard()->setText("99999999999999999999");
    QTest::keyClick(&f.Second, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(&f.Second, Qt::Key_Tab);
    QCOMPARE(TakeErrorTexts(), QStringList{"Invalid floating point operation."});
    QCOMPARE(f.Second.Text(), "99999999999999999999");
    // The text does read as a number, and the error comes from making it an integer. Value() then
    // gives the number read, unlike after a text that does not convert, where the old value stays.
    QCOMPARE(f.Second.Value(), 1e20L);
}

void TNumberEditTest::newAlignmentKeepsTextLimitAndFocus() {
    TTestForm f;
    // 12,00 is exactly five characters, so the field is full and one more key would show a lost
    // limit.
    f.First.SetDigits(5);
    f.First.SetValue(12);
    QVERIFY(ShowActive(f.Form));
    f.First.setFocus(Qt::OtherFocusReason);
    TChangeCounter changes(f.First);
    f.Log.clear();
    f.First.SetAlignment(taCenter);
    QVERIFY(f.First.alignment() & Qt::AlignHCenter);
    f.First.SetAlignment(taLeftJustify);
    QVERIFY(f.First.alignment() & Qt::AlignLeft);
    QCOMPARE(f.First.Text(), "12,00");
    QCOMPARE(changes.Count, 0);
    QCOMPARE(FocusName(), "First");
    // A field that lost and regained the focus during the change would have logged an exit and an
    // entry.
    QCOMPARE(f.Log, QStringList{});
    f.First.end(false);
    QTest::keyClick(&f.First, Qt::Key_3);
    QCOMPARE(f.First.Text(), "12,00");
    // Replacing one character keeps the length at five, so this key is taken where the one before
    // was refused.
    f.First.setSelection(0, 1);
    QTest::keyClick(&f.First, Qt::Key_3);
    QCOMPARE(f.First.Text(), "32,00");
}

QTEST_MAIN(TNumberEditTest)
#include "NumberEditTest.moc"
