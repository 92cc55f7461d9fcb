// Hostile input into the live window. Pastes into each input field, through Shift+Insert and
// through the field's context menu, each committed with Tab: the commit gives the conversion
// error with the field's text or a defined value, the focus goes on, the other inputs keep their
// values and every result shows what the engine gives for the inputs as committed. Key events
// that carry no single 16-bit character; wages that overflow the engine, in a pass and in a
// nested one.
#include "Conversions.h"
#include "FloatErrors.h"
#include "GuiTest.h"
#include "PDLMain.h"
#include "WindowResults.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include <string>
#include <vector>

namespace {

/// What a commit leaves. For an error, Text is what stays in the field and what the box quotes;
/// otherwise it is the amount text shown afterwards, with ',' standing for the decimal separator.
struct TOutcome {
    bool Error;
    QString Text;
    Amount Value = 0;
};

TOutcome Fails(const QString &text) {
    return {true, text};
}

TOutcome Gives(const QString &text, Amount value) {
    return {false, text, value};
}

/// A pasted text and what it gives in an amount field (16 characters at most) and in a count
/// field (2 at most). Separator 0: the case holds under both regional separators.
struct TCase {
    const char *Name;
    QString Pasted;
    char16_t Separator;
    TOutcome InAmount;
    TOutcome InCount;
};

QString Repeated(QChar c, qsizetype count) {
    return QString(count, c);
}

QString U(const char16_t *text) {
    return QString::fromUtf16(text);
}

const std::vector<TCase> &Cases() {
    constexpr qsizetype Megabyte = 1 << 20;
    const QString TenThousandDigits = "1" + Repeated(u'0', 9999);
    static const std::vector<TCase> cases = {
        {"1 MB of digits", Repeated(u'7', Megabyte), 0,
         Gives("7777777777777777,00", 7777777777777777.0L), Gives("77", 77)},
        {"1 MB of letters", Repeated(u'x', Megabyte), 0, Fails(Repeated(u'x', 16)), Fails("xx")},
        {"a number, then 1 MB of junk", "12" + Repeated(u'#', Megabyte), 0,
         Fails("12" + Repeated(u'#', 14)), Gives("12", 12)},
        {"1 MB of spaces, then a digit", Repeated(u' ', Megabyte) + "5", 0,
         Fails(Repeated(u' ', 16)), Fails("  ")},
        {"control characters", U(u"\x01\x02\x03\x1b\x7f"), 0, Fails(U(u"\x01\x02\x03\x1b\x7f")),
         Fails(U(u"\x01\x02"))},
        {"tab and line breaks", U(u"1\t2\r\n"), 0, Fails(U(u"1\t2\r\n")), Fails(U(u"1\t"))},
        {"a NUL inside", QString("1") + QChar(0) + "2", 0, Fails(QString("1") + QChar(0) + "2"),
         Fails(QString("1") + QChar(0))},
        {"fullwidth digits", U(u"１２３"), 0, Fails(U(u"１２３")), Fails(U(u"１２"))},
        {"Arabic-Indic digits", U(u"١٢٣"), 0, Fails(U(u"١٢٣")), Fails(U(u"١٢"))},
        {"an ASCII and a fullwidth digit", U(u"1２"), 0, Fails(U(u"1２")), Fails(U(u"1２"))},
        {"letters", "abc", 0, Fails("abc"), Fails("ab")},
        {"digits, then a letter", "12a", 0, Fails("12a"), Gives("12", 12)},
        {"NaN", "NaN", 0, Fails("NaN"), Fails("Na")},
        {"Inf", "Inf", 0, Fails("Inf"), Fails("In")},
        {"-Inf", "-Inf", 0, Fails("-Inf"), Fails("-I")},
        {"-0", "-0", 0, Gives("0,00", 0), Gives("0", 0)},
        {"1e999999999", "1e999999999", 0, Fails("1e999999999"), Gives("1", 1)},
        {"exponent of ten thousand digits", "1e" + TenThousandDigits, 0,
         Fails("1e" + TenThousandDigits.left(14)), Gives("1", 1)},
        {"negative exponent of ten thousand digits", "1e-" + TenThousandDigits, 0, Gives("0,00", 0),
         Gives("1", 1)},
        {"a power of ten near the top of the range", "1e4931", 0, Gives("1E4931", 1e4931L),
         Gives("1", 1)},
        {"beyond the range", "2e4932", 0, Fails("2e4932"), Gives("2", 2)},
        {"below the range", "1e-5000", 0, Gives("0,00", 0), Gives("1", 1)},
        {"an exponent without digits", "5e", 0, Gives("5,00", 5), Gives("5", 5)},
        {"spaces around", " 7 ", 0, Gives("7,00", 7), Gives("7", 7)},
        {"plus seven", "+7", 0, Gives("7,00", 7), Gives("7", 7)},
        {"a negative amount", "-5", 0, Gives("-5,00", -5), Gives("-5", -5)},
        {"two signs", "+-1", 0, Fails("+-1"), Fails("+-")},
        {"hexadecimal", "$1F", 0, Fails("$1F"), Fails("$1")},
        {"no-break space as grouping", U(u"12\u00a0345"), 0, Fails(U(u"12\u00a0345")),
         Gives("12", 12)},
        {"right-to-left mark", U(u"\u200f5"), 0, Fails(U(u"\u200f5")), Fails(U(u"\u200f5"))},
        {"markup", "<b>1</b>", 0, Fails("<b>1</b>"), Fails("<b")},
        {"emoji", U(u"😀"), 0, Fails(U(u"😀")), Fails(U(u"😀"))},
        {"a character cut by the limit", U(u"123456789012345😀"), 0,
         Gives("123456789012345,00", 123456789012345.0L), Gives("12", 12)},
        {"lone comma", ",", u',', Gives("0,00", 0), Gives("0", 0)},
        {"lone comma", ",", u'.', Fails(","), Fails(",")},
        {"lone period", ".", u',', Fails("."), Fails(".")},
        {"lone period", ".", u'.', Gives("0,00", 0), Gives("0", 0)},
        {"comma fraction", "12,5", u',', Gives("12,50", 12.5L), Gives("12", 12)},
        {"comma fraction", "12,5", u'.', Fails("12,5"), Gives("12", 12)},
        {"period fraction", "12.5", u',', Fails("12.5"), Gives("12", 12)},
        {"period fraction", "12.5", u'.', Gives("12,50", 12.5L), Gives("12", 12)},
        {"both separators", "1.234,5", u',', Fails("1.234,5"), Fails("1.")},
        {"both separators", "1.234,5", u'.', Fails("1.234,5"), Gives("1", 1)},
    };
    return cases;
}

enum TPaste { ShiftInsert, ContextMenu };

/// The input fields, their tab stop after them, and the value each holds before the paste.
struct TTarget {
    const char *Name;
    bool Count;
    const char *Next;
    Amount Preset;
};

const TTarget Targets[] = {
    {"ENetEarnings", false, "EPriorityClaimAmount", 32000},
    {"EPriorityClaimAmount", false, "ENoPriorityClaimAmount", 6000},
    {"ENoPriorityClaimAmount", false, "CHBWife", 9000},
    {"ECountKids", true, "ECountPerson", 1},
    {"ECountPerson", true, "ENetEarnings", 2},
};

QString WithSeparator(QString text) {
    return text.replace(u',', QChar(DecimalSeparator()));
}

TDWNumberEdit &Field(const TFormMain &form, const char *name) {
    return *form.findChild<TDWNumberEdit *>(QString::fromLatin1(name));
}

QWidget *Focused() {
    return QApplication::focusWidget();
}

/// Pastes the clipboard through the field's own context menu.
bool PasteFromContextMenu(TDWNumberEdit &field) {
    const QPoint inside(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, field.mapToGlobal(inside));
    QApplication::sendEvent(&field, &event);
    if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }))
        return false;
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return false;
    QAction *paste = nullptr;
    for (QAction *action : menu->actions())
        if (action->text() == QLineEdit::tr("&Paste"))
            paste = action;
    if (!paste || !paste->isEnabled())
        return false;
    paste->trigger();
    menu->close();
    return QTest::qWaitFor([&] { return Focused() == &field; });
}

} // namespace

class THostileInputTest : public TGuiTest {
    Q_OBJECT

private slots:
    void pasteAndCommit_data() {
        QTest::addColumn<int>("caseIndex");
        QTest::addColumn<int>("targetIndex");
        QTest::addColumn<int>("paste");
        const auto &cases = Cases();
        for (int c = 0; c < int(cases.size()); ++c)
            for (int t = 0; t < int(std::size(Targets)); ++t)
                for (TPaste paste : {ShiftInsert, ContextMenu}) {
                    const char16_t separator = cases[c].Separator;
                    QTest::addRow("%s, %s, %s, %s", cases[c].Name,
                                  separator == u'.'   ? "period settings"
                                  : separator == u',' ? "comma settings"
                                                      : "any settings",
                                  Targets[t].Name,
                                  paste == ShiftInsert ? "Shift+Insert" : "context menu")
                        << c << t << int(paste);
                }
    }

    void pasteAndCommit() {
        QFETCH(int, caseIndex);
        QFETCH(int, targetIndex);
        QFETCH(int, paste);
        const TCase &hostile = Cases()[caseIndex];
        const TTarget &target = Targets[targetIndex];
        if (hostile.Separator == u'.')
            SetDecimalSeparator(u'.');

        TFormMain form;
        QVERIFY(ShowActive(form));
        for (const TTarget &preset : Targets)
            Field(form, preset.Name).SetValue(preset.Preset);
        QTest::mouseClick(form.CHBWife, Qt::LeftButton);
        QVERIFY(form.CHBWife->isChecked());
        TDWNumberEdit &field = Field(form, target.Name);
        for (int stops = 0; stops < 6 && Focused() != &field; ++stops)
            QTest::keyClick(Focused(), Qt::Key_Tab);
        QCOMPARE(NameOf(Focused()), QString::fromLatin1(target.Name));
        QCOMPARE(field.selectedText(), field.Text());
        const TPassInputs before = CommittedInputs(form);

        QGuiApplication::clipboard()->setText(hostile.Pasted);
        if (paste == ShiftInsert)
            QTest::keyClick(&field, Qt::Key_Insert, Qt::ShiftModifier);
        else
            QVERIFY(PasteFromContextMenu(field));
        QTest::keyClick(&field, Qt::Key_Tab);

        const TOutcome &outcome = target.Count ? hostile.InCount : hostile.InAmount;
        if (outcome.Error) {
            QCOMPARE(TakeErrorTexts(), QStringList{ConvertErrorText(outcome.Text)});
            QCOMPARE(field.Text(), outcome.Text);
            QCOMPARE(field.Value(), target.Preset);
        } else {
            QCOMPARE(TakeErrorTexts().join(" | "), QString());
            QCOMPARE(field.Text(), WithSeparator(outcome.Text));
            QCOMPARE(field.Value(), outcome.Value);
        }
        QTRY_COMPARE(NameOf(Focused()), QString::fromLatin1(target.Next));

        // The other inputs are as before; the pasted field counts as what it now holds.
        TPassInputs expected = before;
        const TPassInputs now = CommittedInputs(form);
        const std::string name = target.Name;
        if (name == "ENetEarnings")
            expected.NetEarnings = now.NetEarnings;
        else if (name == "EPriorityClaimAmount")
            expected.PriorityClaimAmount = now.PriorityClaimAmount;
        else if (name == "ENoPriorityClaimAmount")
            expected.NoPriorityClaimAmount = now.NoPriorityClaimAmount;
        else if (name == "ECountKids")
            expected.Kids = now.Kids;
        else
            expected.Person = now.Person;
        QVERIFY2(SameInputs(now, expected), qPrintable(Describe(now)));

        const QStringList mismatches = ResultMismatches(form, SettledResultTexts(now));
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join("; ")));
    }

    // Key events whose text is no single character of 16 bits never reach the edit past the key
    // filter, nor past the typing limit.
    void typedTextWithoutACharacter_data() {
        QTest::addColumn<int>("targetIndex");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("modifiers");
        struct TTyped {
            const char *Name;
            QString Text;
            Qt::KeyboardModifiers Modifiers;
        };
        const TTyped typed[] = {
            {"a character beyond 16 bits", U(u"😀"), Qt::NoModifier},
            {"a formatting mark before a digit", U(u"\u200b1"), Qt::NoModifier},
            {"a formatting mark with Ctrl+Shift", U(u"\u200c"),
             Qt::ControlModifier | Qt::ShiftModifier},
            {"a private-use character and a digit", U(u"\ue0001"), Qt::NoModifier},
            {"two digits at once", "12", Qt::NoModifier},
            {"Alt with a digit", "1", Qt::AltModifier},
        };
        for (int t = 0; t < int(std::size(Targets)); ++t)
            for (const TTyped &row : typed)
                QTest::addRow("%s, %s", row.Name, Targets[t].Name)
                    << t << row.Text << int(row.Modifiers);
    }

    void typedTextWithoutACharacter() {
        QFETCH(int, targetIndex);
        QFETCH(QString, typed);
        QFETCH(int, modifiers);
        TFormMain form;
        QVERIFY(ShowActive(form));
        TDWNumberEdit &field = Field(form, Targets[targetIndex].Name);
        QTest::mouseClick(&field, Qt::LeftButton);
        QCOMPARE(Focused(), &field);
        const QString shown = field.Text();
        for (int i = 0; i < 20; ++i)
            QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, typed,
                                Qt::KeyboardModifiers(modifiers));
        QCOMPARE(field.Text(), shown);
        QTest::keyClick(&field, Qt::Key_Tab);
        QCOMPARE(TakeErrorTexts().join(" | "), QString());
    }

    // With a wage that overflows the engine, leaving ESubsistence with another number runs a pass
    // and a nested one, and both fail: two boxes in one notification, after which the window has
    // the activation back and the focus is where Tab sent it.
    void overflowInANestedPass() {
        TFormMain form;
        QVERIFY(ShowActive(form));
        form.ENetEarnings->SetValue(9e4931L);
        QCOMPARE(TakeErrorTexts(), QStringList{"Floating point overflow."});
        QTRY_VERIFY(form.isActiveWindow());
        QTest::mouseClick(form.ESubsistence, Qt::LeftButton);
        QCOMPARE(TakeErrorTexts(), QStringList{"Floating point overflow."});
        QTRY_COMPARE(Focused(), form.ESubsistence);
        form.ESubsistence->selectAll();
        QGuiApplication::clipboard()->setText("500");
        QTest::keyClick(form.ESubsistence, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(TakeErrorTexts(), QStringList{"Floating point overflow."});
        QTRY_COMPARE(Focused(), form.ESubsistence);
        QCOMPARE(form.ESubsistence->Text(), "500");

        QTest::keyClick(form.ESubsistence, Qt::Key_Tab);
        QCOMPARE(TakeErrorTexts(),
                 (QStringList{"Floating point overflow.", "Floating point overflow."}));
        QTRY_VERIFY(form.isActiveWindow());
        QTRY_COMPARE(Focused(), form.ENetEarnings);
        QCOMPARE(form.ESubsistence->Text(), "3126,00");
        QCOMPARE(form.ESubsistence->Value(), 3126.0L);
    }

    // A net wage near the top of the range overflows inside the engine: the error box shows, the
    // program goes on, and a sane wage brings every result back.
    void engineOverflowShowsTheBoxAndTheWindowRecovers() {
        TFormMain form;
        QVERIFY(ShowActive(form));
        form.EPriorityClaimAmount->SetValue(6000);
        form.ENoPriorityClaimAmount->SetValue(9000);
        TDWNumberEdit &net = *form.ENetEarnings;
        QTest::mouseClick(&net, Qt::LeftButton);
        net.selectAll();
        QGuiApplication::clipboard()->setText("1e4932");
        QTest::keyClick(&net, Qt::Key_Insert, Qt::ShiftModifier);
        QTest::keyClick(&net, Qt::Key_Tab);
        QCOMPARE(TakeErrorTexts(), QStringList{"Floating point overflow."});
        QCOMPARE(net.Text(), "1E4932");
        QCOMPARE(net.Value(), 1e4932L);
        QVERIFY_THROWS_EXCEPTION(EOverflow, SettledResultTexts(CommittedInputs(form)));
        QTRY_COMPARE(Focused(), form.EPriorityClaimAmount);

        QTest::keyClick(Focused(), Qt::Key_Backtab);
        QCOMPARE(Focused(), &net);
        QCOMPARE(TakeErrorTexts().join(" | "), QString());
        net.selectAll();
        QGuiApplication::clipboard()->setText("25000");
        // The edit's pass still reads the committed wage.
        QTest::keyClick(&net, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(TakeErrorTexts(), QStringList{"Floating point overflow."});
        QTRY_COMPARE(Focused(), &net);
        QTest::keyClick(&net, Qt::Key_Tab);
        QCOMPARE(TakeErrorTexts().join(" | "), QString());
        QCOMPARE(net.Value(), 25000.0L);
        const QStringList mismatches =
            ResultMismatches(form, SettledResultTexts(CommittedInputs(form)));
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join("; ")));
    }
};

QTEST_MAIN(THostileInputTest)
#include "HostileInputTest.moc"
