// The running window: how many recalculation passes each user action runs, in which order and
// with which inputs, what the user sees after each, and the error box for a text that is no
// number or for an amount the engine cannot handle.
#include "Conversions.h"
#include "GuiTest.h"
#include "PDLMain.h"
#include "UserInput.h"
#include "WindowResults.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Every pass as it starts, with what a few fields show when it ends.
class TPassLog {
public:
    // Only passes that start after this constructor are logged. Those the form runs in its own
    // constructor are over before the signals are connected.
    explicit TPassLog(TFormMain &form) : FForm(form) {
        QObject::connect(&form, &TFormMain::PassStarting, [this](QObject *sender) {
            // The name is stored when the pass starts, so a nested pass is listed after the pass
            // that encloses it, whereas the field texts below are stored in the order of ending.
            FSenders << sender->objectName();
            ++FDepth;
            // FDepth counts the passes now running: 1 inside a plain pass, 2 inside a pass started
            // by another. FDeepest keeps the highest count until the next Take.
            FDeepest = std::max(FDeepest, FDepth);
        });
        // The field texts are read only when a pass ends, so they show what it left behind. The
        // depth count needs one PassFinished for each PassStarting.
        QObject::connect(&form, &TFormMain::PassFinished, [this](QObject *) {
            --FDepth;
            FWife << FForm.EWife->Text();
            FOtherCover << FForm.ENoPriorityClaimCover->Text();
        });
    }

    /// The senders of the passes started since the last call; what those passes left behind
    /// is then kept for the getters below.
    QStringList Take() {
        // Each exchange hands over the collected list and leaves an empty one for the next action.
        // FDepth is not reset, since it describes passes still running and not those already
        // taken. Wife, OtherCover and Deepest change only here, so a test calls Take before
        // reading them.
        FTakenWife = std::exchange(FWife, {});
        FTakenOtherCover = std::exchange(FOtherCover, {});
        FTakenDeepest = std::exchange(FDeepest, 0);
        return std::exchange(FSenders, {});
    }
    /// EWife as each of the taken passes left it, in the order in which they ended.
    const QStringList &Wife() const { return FTakenWife; }
    /// ENoPriorityClaimCover likewise.
    const QStringList &OtherCover() const { return FTakenOtherCover; }
    /// How deep the taken passes were nested.
    int Deepest() const { return FTakenDeepest; }

private:
    // The log does not own the form, and the form must still exist whenever a pass is logged.
    TFormMain &FForm;
    // FSenders, FWife and FOtherCover grow with each pass; the FTaken lists hold the batch of the
    // last Take and are replaced by the next one.
    QStringList FSenders, FWife, FOtherCover, FTakenWife, FTakenOtherCover;
    int FDepth = 0, FDeepest = 0, FTakenDeepest = 0;
};

// What every visible and hidden result field shows, ESubsistence aside.
QStringList Results(const TFormMain &form) {
    QStringList texts;
    // The loop relies on the TResultField values being consecutive from ESpendingOnLiving up to
    // ResultFieldCount. The order of the texts is fixed, so two snapshots can be compared as whole
    // lists.
    for (int field = static_cast<int>(TResultField::ESpendingOnLiving); field < ResultFieldCount;
         ++field)
        texts << form.ResultField(static_cast<TResultField>(field))->Text();
    return texts;
}

// Replaces the whole text of the focused field with a pasted one, as Shift+Insert would.
void Paste(const QString &text) {
    QGuiApplication::clipboard()->setText(text);
    // The field must have the focus already. A failed QVERIFY in this helper marks the test as
    // failed but returns only from the helper, so the calling test runs on.
    auto *field = qobject_cast<TDWNumberEdit *>(QApplication::focusWidget());
    QVERIFY(field);
    field->selectAll();
    Key(Qt::Key_Insert, Qt::ShiftModifier);
}

} // namespace

// Each private slot is a test case that builds its own window, prepares a state, empties the log,
// performs one user action and compares the senders returned by Take with the expected list in
// order. Passes caused by the preparation must be taken before the action, or they would be
// counted with it.
class TEventFlowTest : public TGuiTest {
    Q_OBJECT

    std::unique_ptr<TFormMain> FForm;
    // Declared after FForm so that it is destroyed first, as it refers to the form.
    std::unique_ptr<TPassLog> FLog;

    TFormMain &Form() { return *FForm; }

    // A new window, shown and active, with the log of its passes cleared.
    void Open() {
        // The log goes before the form it refers to, and the old form goes before the new one is
        // built. With the assignment alone the new form would be constructed while the old one
        // still existed.
        FLog.reset();
        FForm.reset();
        FForm = std::make_unique<TFormMain>();
        FLog = std::make_unique<TPassLog>(*FForm);
        // Showing the window gives CHBWife the focus, which runs a pass; the Take below drops it,
        // so tests start with an empty log and the focus on CHBWife.
        QVERIFY(ShowActive(*FForm));
        FLog->Take();
    }

private slots:
    // Open is not used here because it would discard the very pass that this test looks for.
    void StartUpRunsOnePassInFormCreateAndOneOnTheFirstFocus() {
        FLog.reset();
        FForm = std::make_unique<TFormMain>();
        FLog = std::make_unique<TPassLog>(*FForm);
        // The pass inside FormCreate has filled the results before the window is shown.
        QCOMPARE(Form().ESubsistence->Text(), QStringLiteral("3126,00"));
        QCOMPARE(Form().ESpendingOnLiving->Text(), QStringLiteral("3804,00"));
        QCOMPARE(Form().EDeptor->Text(), QStringLiteral("4620,00"));
        QCOMPARE(Form().ENCT->Text(), QStringLiteral("4620,00"));
        const QStringList created = Results(Form());
        QVERIFY(ShowActive(Form()));
        // Only the pass of the first focus is in the log, since the one in the form's constructor
        // ran before the log was attached. It must leave all results as they were.
        QCOMPARE(FLog->Take(), QStringList{"CHBWife"});
        QCOMPARE(QApplication::focusWidget(), Form().CHBWife);
        QCOMPARE(Results(Form()), created);
        for (TDWNumberEdit *input :
             {Form().ENetEarnings, Form().EPriorityClaimAmount, Form().ENoPriorityClaimAmount})
            QCOMPARE(input->Text(), QStringLiteral("0,00"));
        QCOMPARE(Form().ECountKids->Text(), QStringLiteral("0"));
        QCOMPARE(Form().ECountPerson->Text(), QStringLiteral("0"));
        QCOMPARE(Form().ENetEarningsTakeHome->Text(), QStringLiteral("0,00"));
    }

    void PassesPerUserAction() {
        // Setup runs before the log is emptied and the results are noted, so Passes and
        // ResultsChange describe Action alone. ResultsChange does not cover ESubsistence, which
        // Results leaves out.
        struct TRow {
            const char *What;
            std::function<void(TFormMain &)> Setup, Action;
            QStringList Passes;
            bool ResultsChange;
        };
        // Setting the focus directly prepares a row without a mouse click, which can run a pass of
        // its own. The generic parameter accepts a pointer to any member that has setFocus.
        const auto focus = [](auto member) {
            return [member](TFormMain &f) { (f.*member)->setFocus(Qt::TabFocusReason); };
        };
        // Rows with this setup start as Open leaves the window, with the focus on CHBWife. That is
        // why Tab leads to ECountKids and Space toggles the tick.
        const auto none = [](TFormMain &) {};
        // An edit runs a pass in either kind of field, but only a count takes effect while typing;
        // an amount waits until it is committed. A click can run two passes, one for gaining the
        // focus and one for the click itself, which is why some rows repeat a click on a field
        // that already has the focus. Clicks on ENCT and EDeptor add no pass, so they serve to
        // leave a field.
        const std::vector<TRow> rows = {
            {"an edit in an amount field",
             focus(&TFormMain::ENetEarnings),
             [](TFormMain &) { Type("5"); },
             {"ENetEarnings"},
             false},
            {"an edit in a count field",
             focus(&TFormMain::ECountKids),
             [](TFormMain &) { Type("2"); },
             {"ECountKids"},
             true},
            {"an edit in ESubsistence",
             [](TFormMain &f) { ClickAndSelect(f.ESubsistence); },
             [](TFormMain &) { Type("5"); },
             {"ESubsistence"},
             false},
            {"leaving a number field whose text stays",
             focus(&TFormMain::ENetEarnings),
             [](TFormMain &f) { Click(f.ENCT); },
             {},
             false},
            {"leaving an amount field after typing a new amount as shown",
             [](TFormMain &f) {
                 // The text already has the displayed form, so committing it does not alter the
                 // text. The one expected pass must come from the changed amount.
                 f.ENetEarnings->setFocus(Qt::TabFocusReason);
                 Type("150,00");
             },
             [](TFormMain &f) { Click(f.ENCT); },
             {"ENetEarnings"},
             true},
            {"leaving a number field after an edit",
             [](TFormMain &f) {
                 // Here committing rewrites 150 as 150,00, yet the change of text and the change
                 // of amount together must still give one pass, not two.
                 f.ENetEarnings->setFocus(Qt::TabFocusReason);
                 Type("150");
             },
             [](TFormMain &f) { Click(f.ENCT); },
             {"ENetEarnings"},
             true},
            {"Tab into ECountKids",
             none,
             [](TFormMain &) { Key(Qt::Key_Tab); },
             {"ECountKids"},
             false},
            {"a click into ECountPerson",
             none,
             [](TFormMain &f) { Click(f.ECountPerson); },
             {"ECountPerson"},
             false},
            {"Tab into EPriorityClaimAmount",
             focus(&TFormMain::ENetEarnings),
             [](TFormMain &) { Key(Qt::Key_Tab); },
             {"EPriorityClaimAmount"},
             false},
            {"Enter into ENoPriorityClaimAmount",
             focus(&TFormMain::EPriorityClaimAmount),
             [](TFormMain &) { Key(Qt::Key_Return); },
             {"ENoPriorityClaimAmount"},
             false},
            {"a click into ESubsistence",
             none,
             [](TFormMain &f) { Click(f.ESubsistence); },
             {"ESubsistence"},
             false},
            {"Tab into ENetEarnings",
             focus(&TFormMain::ECountPerson),
             [](TFormMain &) { Key(Qt::Key_Tab); },
             {},
             false},
            {"a click into a result field",
             none,
             [](TFormMain &f) { Click(f.EDeptor); },
             {},
             false},
            {"Shift+Tab into CHBWife",
             focus(&TFormMain::ECountKids),
             [](TFormMain &) { Key(Qt::Key_Backtab, Qt::ShiftModifier); },
             {"CHBWife"},
             false},
            {"Space on CHBWife", none, [](TFormMain &) { Key(Qt::Key_Space); }, {"CHBWife"}, true},
            {"a click on CHBWife from ECountPerson",
             focus(&TFormMain::ECountPerson),
             [](TFormMain &f) { Click(f.CHBWife); },
             {"CHBWife", "CHBWife"},
             true},
            {"a click on CHBWife while it has the focus",
             none,
             [](TFormMain &f) { Click(f.CHBWife); },
             {"CHBWife"},
             true},
            {"a click into EPriorityClaimAmount",
             none,
             [](TFormMain &f) { Click(f.EPriorityClaimAmount); },
             {"EPriorityClaimAmount", "EPriorityClaimAmount"},
             false},
            {"a click into ENoPriorityClaimAmount while it has the focus",
             focus(&TFormMain::ENoPriorityClaimAmount),
             [](TFormMain &f) { Click(f.ENoPriorityClaimAmount); },
             {"ENoPriorityClaimAmount"},
             false},
            {"leaving ESubsistence after typing 500",
             [](TFormMain &f) {
                 // ESubsistence does not keep the typed 500. Leaving it runs two passes, and the
                 // other results stay the same; SubsistenceMinimumCannotBeChanged checks the
                 // details.
                 ClickAndSelect(f.ESubsistence);
                 Type("500");
             },
             [](TFormMain &f) { Click(f.ENCT); },
             {"ESubsistence", "ESubsistence"},
             false},
        };
        for (const TRow &row : rows) {
            // A fresh window for each row keeps the amounts, the tick and the focus of one row
            // from influencing the next.
            Open();
            row.Setup(Form());
            // Drops the passes of Setup, such as one for every character typed there.
            FLog->Take();
            const QStringList before = Results(Form());
            row.Action(Form());
            COMPARE_CASE(row.What, FLog->Take(), row.Passes);
            COMPARE_CASE(row.What, Results(Form()) != before, row.ResultsChange);
            COMPARE_CASE(row.What, TakeErrorTexts(), QStringList());
        }
    }

    void ClickOnCHBWifeRunsOnePassWithTheOldTickThenOneWithTheNew() {
        Open();
        // The focus has to be elsewhere first. If CHBWife already had it, the click would run only
        // the pass for the new tick.
        Form().ECountPerson->setFocus(Qt::TabFocusReason);
        FLog->Take();
        Click(Form().CHBWife);
        QCOMPARE(FLog->Take(), (QStringList{"CHBWife", "CHBWife"}));
        // The first pass comes from the focus and still sees the box unticked, giving 0,00. The
        // second follows the toggle and gives 1155,00.
        QCOMPARE(FLog->Wife(), (QStringList{"0,00", "1155,00"}));
    }

    void AmountsTakeEffectWhenCommittedAndCountsAtOnce() {
        Open();
        Form().ENetEarnings->setFocus(Qt::TabFocusReason);
        FLog->Take();
        const QStringList before = Results(Form());
        // The three key strokes run three passes, but all of them still calculate with the old
        // amount, so the results do not move.
        Type("150");
        QCOMPARE(Results(Form()), before);
        Key(Qt::Key_Tab);
        // Three passes come from typing 1, 5 and 0, the fourth from the commit when Tab leaves the
        // field, and the fifth from EPriorityClaimAmount gaining the focus.
        QCOMPARE(FLog->Take(), (QStringList{"ENetEarnings", "ENetEarnings", "ENetEarnings",
                                            "ENetEarnings", "EPriorityClaimAmount"}));
        QCOMPARE(Form().ENetEarnings->Text(), QStringLiteral("150,00"));
        QCOMPARE(Form().ENCFNetEarnings->Text(), QStringLiteral("150,00"));

        Form().ECountKids->setFocus(Qt::TabFocusReason);
        // No key follows that would leave the field, so the checks below prove that a count works
        // at once: two kids give 2 x 1155 = 2310, and 4620 + 2310 = 6930.
        Type("2");
        QCOMPARE(Form().ECountKids->Text(), QStringLiteral("2"));
        QCOMPARE(Form().EKids->Text(), QStringLiteral("2310,00"));
        QCOMPARE(Form().ENCT->Text(), QStringLiteral("6930,00"));
    }

    // An amount typed over another exactly as the field shows amounts leaves the text as it is
    // when it is taken; the results follow it all the same, however the field is left.
    void AmountTypedAsShownIsTakenWhicheverWayTheFieldIsLeft() {
        struct TCase {
            const char *What;
            // A pointer to member lets the table name a field before any window exists; it is
            // applied to the current form in each round.
            TDWNumberEdit *TFormMain::*Typed;
            const char *Amount;
            std::function<void(TFormMain &)> Leave;
            QStringList Passes;
        };
        const auto click = [](TDWNumberEdit *TFormMain::*field) {
            return [field](TFormMain &f) { Click(f.*field); };
        };
        // Enter moves the focus on to EPriorityClaimAmount, which adds a second pass. The clicks
        // lead to fields that run none, so there the commit must bring all results up to date in a
        // single pass.
        const TCase cases[] = {
            {"net wage, a click on a result",
             &TFormMain::ENetEarnings,
             "31000,00",
             click(&TFormMain::ENetEarningsTakeHome),
             {"ENetEarnings"}},
            {"net wage below the claims' reach",
             &TFormMain::ENetEarnings,
             "25000,00",
             click(&TFormMain::ENCT),
             {"ENetEarnings"}},
            {"net wage, Enter",
             &TFormMain::ENetEarnings,
             "31000,00",
             [](TFormMain &) { Key(Qt::Key_Return); },
             {"ENetEarnings", "EPriorityClaimAmount"}},
            {"other claims, a click on the net wage",
             &TFormMain::ENoPriorityClaimAmount,
             "1000,00",
             click(&TFormMain::ENetEarnings),
             {"ENoPriorityClaimAmount"}},
            {"priority claims, a click on a result",
             &TFormMain::EPriorityClaimAmount,
             "3000,00",
             click(&TFormMain::EPriorityClaimRest),
             {"EPriorityClaimAmount"}},
        };
        for (const TCase &c : cases) {
            Open();
            // These amounts differ from every typed one, so each case commits a real change. The
            // claims are large enough for deductions to depend on it.
            Commit(Form().ENetEarnings, "32000");
            Commit(Form().EPriorityClaimAmount, "2000");
            Commit(Form().ENoPriorityClaimAmount, "100000");
            ClickAndSelect(Form().*c.Typed);
            Type(QString::fromLatin1(c.Amount));
            // Removes the passes of the click and of each typed character, leaving only those
            // caused by leaving the field.
            FLog->Take();
            c.Leave(Form());
            COMPARE_CASE(c.What, FLog->Take(), c.Passes);
            COMPARE_CASE(c.What, (Form().*c.Typed)->Text(), QString::fromLatin1(c.Amount));
            // The expected texts are derived from the inputs the form has committed, so a result
            // left over from the previous amount shows up as a mismatch.
            COMPARE_CASE(c.What,
                         ResultMismatches(Form(), SettledResultTexts(CommittedInputs(Form()))),
                         QStringList());
            COMPARE_CASE(
                c.What, Form().ENetEarningsTakeHome->Value() <= Form().ENetEarnings->Value(), true);
        }

        // A commit that changes nothing runs no pass.
        Open();
        Form().ENetEarnings->setFocus(Qt::TabFocusReason);
        Form().ENetEarnings->selectAll();
        // Both the text and the amount end as they began, so leaving the field has nothing to
        // commit.
        Type("0,00");
        FLog->Take();
        Click(Form().ENCT);
        QCOMPARE(FLog->Take(), QStringList());
    }

    void NewPriorityTotalIsSettledByItsFirstPass() {
        // Tab adds a pass when the next field gains the focus, and that pass could hide a wrong
        // first one. The click adds none, so both ways are tried and must end with the same
        // numbers.
        for (bool withTab : {true, false}) {
            Open();
            Commit(Form().ENetEarnings, "20000");
            Commit(Form().ENoPriorityClaimAmount, "20000");
            ClickAndSelect(Form().EPriorityClaimAmount);
            Type("5000");
            FLog->Take();
            if (withTab) {
                Key(Qt::Key_Tab);
                QCOMPARE(FLog->Take(),
                         (QStringList{"EPriorityClaimAmount", "ENoPriorityClaimAmount"}));
                // Of the net 20000, 6930 is kept and 13070 can be seized. The priority claims take
                // 5000, which leaves 13070 - 5000 = 8070 for the others. The first pass must
                // already show this, and the second must not change it.
                QCOMPARE(FLog->OtherCover(), (QStringList{"8070,00", "8070,00"}));
            } else {
                Click(Form().ENCT);
                QCOMPARE(FLog->Take(), QStringList{"EPriorityClaimAmount"});
                QCOMPARE(FLog->OtherCover(), QStringList{"8070,00"});
            }
            QCOMPARE(Form().EPriorityClaimCover->Text(), QStringLiteral("5000,00"));
            QCOMPARE(Form().ENoPriorityClaimCover->Text(), QStringLiteral("8070,00"));
            // The rest is what remains of the other claims: 20000 - 8070 = 11930.
            QCOMPARE(Form().ENoPriorityClaimRest->Text(), QStringLiteral("11930,00"));
            QCOMPARE(Form().ENetEarningsTakeHome->Text(), QStringLiteral("6930,00"));
        }
    }

    // A priority total committed by a click runs one pass, whose deductions stay within what may
    // be seized: with the total of the pass before they would come to more.
    void PriorityTotalCommittedByAClickShowsSettledDeductions() {
        struct TCase {
            bool Wife;
            const char *Kids, *Net, *Other, *Priority;
            TDWNumberEdit *TFormMain::*Clicked;
            const char *PriorityCover, *OtherCover, *TakeHome;
        };
        // In the first case 32000 - 10395 = 21605 can be seized; 15000 goes to the priority claims
        // and 6605 to the others. In the second only 20000 - 6930 = 13070 is available, so the
        // priority claim of 20000 is covered just up to that.
        const TCase cases[] = {
            {true, "2", "32000", "100000", "15000", &TFormMain::ENCT, "15000,00", "6605,00",
             "10395,00"},
            {false, "0", "20000", "0", "20000", &TFormMain::ENetEarnings, "13070,00", "0,00",
             "6930,00"},
        };
        for (const TCase &c : cases) {
            Open();
            if (c.Wife)
                Click(Form().CHBWife);
            Commit(Form().ECountKids, c.Kids);
            Commit(Form().ENetEarnings, c.Net);
            Commit(Form().ENoPriorityClaimAmount, c.Other);
            ClickAndSelect(Form().EPriorityClaimAmount);
            Type(c.Priority);
            // The passes run by typing still used the old priority total; they are dropped so that
            // only the pass of the commit is checked.
            FLog->Take();
            Click(Form().*c.Clicked);
            QCOMPARE(FLog->Take(), QStringList{"EPriorityClaimAmount"});
            QCOMPARE(Form().EPriorityClaimCover->Text(), QString::fromLatin1(c.PriorityCover));
            QCOMPARE(Form().ENoPriorityClaimCover->Text(), QString::fromLatin1(c.OtherCover));
            QCOMPARE(Form().ENetEarningsTakeHome->Text(), QString::fromLatin1(c.TakeHome));
        }
    }

    void SubsistenceMinimumCannotBeChanged() {
        Open();
        const QStringList before = Results(Form());
        ClickAndSelect(Form().ESubsistence);
        Type("500");
        FLog->Take();
        Click(Form().ENCT);
        QCOMPARE(FLog->Take(), (QStringList{"ESubsistence", "ESubsistence"}));
        // A depth of 2 shows that the second pass starts while the first is still running, not
        // after it.
        QCOMPARE(FLog->Deepest(), 2);
        QCOMPARE(Form().ESubsistence->Text(), QStringLiteral("3126,00"));
        // Text and value are checked separately because a field can show one amount and hold
        // another. Both must be back at 3126.
        QCOMPARE(Form().ESubsistence->Value(), Amount(3126));
        QCOMPARE(Results(Form()), before);
    }

    void EmptyAmountLeftWithTabShowsTheErrorBoxAndKeepsEverything() {
        Open();
        Commit(Form().ENetEarnings, "150");
        const QStringList before = Results(Form());
        // Entering and emptying the field do not touch the committed 150; only leaving it tries to
        // convert the empty text.
        Form().ENetEarnings->setFocus(Qt::BacktabFocusReason);
        Form().ENetEarnings->selectAll();
        Key(Qt::Key_Backspace);
        FLog->Take();
        Key(Qt::Key_Tab);
        const std::vector<TShownBox> boxes = ErrorBoxes().Take();
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes[0].Caption, QStringLiteral("Tarnel software - Pradolin"));
        QCOMPARE(boxes[0].Text, ConvertErrorText(""));
        QCOMPARE(boxes[0].Icon, QMessageBox::Critical);
        QCOMPARE(boxes[0].Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(boxes[0].Modal);
        // The box took the activation from the form. The focus and the keys that follow need the
        // form to be active again.
        QVERIFY(QTest::qWaitForWindowActive(&Form()));
        // The failed conversion prevents the pass of the commit and also the one that entering
        // EPriorityClaimAmount normally runs, although the focus does end up there.
        QCOMPARE(FLog->Take(), QStringList());
        QCOMPARE(Form().ENetEarnings->Text(), QString());
        // The field stays empty on screen while its value is still the last good amount, and the
        // results keep matching that value.
        QCOMPARE(Form().ENetEarnings->Value(), Amount(150));
        QCOMPARE(Results(Form()), before);
        QCOMPARE(QApplication::focusWidget(), Form().EPriorityClaimAmount);
        // The box dropped the entry, not the selection that entering gives: a typed amount
        // replaces the one shown.
        QCOMPARE(Form().EPriorityClaimAmount->selectedText(), QStringLiteral("0,00"));
        Type("5000");
        QCOMPARE(Form().EPriorityClaimAmount->Text(), QStringLiteral("5000"));
        FLog->Take();

        // Entering the empty field fails in the same way; Enter in it then does nothing.
        Form().ENetEarnings->setFocus(Qt::BacktabFocusReason);
        QCOMPARE(TakeErrorTexts(), QStringList{ConvertErrorText("")});
        QVERIFY(QTest::qWaitForWindowActive(&Form()));
        QCOMPARE(QApplication::focusWidget(), Form().ENetEarnings);
        FLog->Take();
        Key(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), Form().ENetEarnings);
        QCOMPARE(FLog->Take(), QStringList());
        QVERIFY(TakeErrorTexts().isEmpty());
    }

    void CommaUnderPeriodSettingsFailsAndTheFocusStays() {
        // The separator is set before the window is built, so that the form formats its amounts
        // with it from the start, as the 0.00 below shows.
        SetDecimalSeparator(u'.');
        Open();
        QCOMPARE(Form().ENetEarnings->Text(), QStringLiteral("0.00"));
        Form().ENetEarnings->setFocus(Qt::TabFocusReason);
        Type("12,5");
        Key(Qt::Key_Return);
        QCOMPARE(TakeErrorTexts(), QStringList{ConvertErrorText("12,5")});
        QVERIFY(QTest::qWaitForWindowActive(&Form()));
        // Enter moves the focus only after a successful commit, unlike Tab in the test above,
        // where the focus moves on despite the error.
        QCOMPARE(QApplication::focusWidget(), Form().ENetEarnings);
        QCOMPARE(Form().ENetEarnings->Value(), Amount(0));
    }

    void MoreDecimalsThanShownCountUntilTheFieldIsEntered() {
        Open();
        // The field shows 4630,01 but holds 4630,005, and the results use the held amount: less
        // 4620 that is 10,005, shown as 10,00.
        Commit(Form().ENetEarnings, "4630,005");
        QCOMPARE(Form().ENetEarnings->Text(), QStringLiteral("4630,01"));
        QCOMPARE(Form().ESubsistenceWithoutNCT->Text(), QStringLiteral("10,00"));
        FLog->Take();
        // Entering takes the amount as shown, and the results follow it at once.
        Key(Qt::Key_Backtab, Qt::ShiftModifier);
        // Entering ENetEarnings normally runs no pass. This one comes from the value changing from
        // 4630.005 to the displayed 4630.01, which turns the result into 10,01.
        QCOMPARE(FLog->Take(), QStringList{"ENetEarnings"});
        QCOMPARE(Form().ENetEarnings->Value(), 4630.01L);
        QCOMPARE(Form().ESubsistenceWithoutNCT->Text(), QStringLiteral("10,01"));
        Key(Qt::Key_Tab);
        // Text and value now agree, so leaving commits nothing and only the field being entered
        // runs a pass.
        QCOMPARE(FLog->Take(), QStringList{"EPriorityClaimAmount"});
        QCOMPARE(Form().ESubsistenceWithoutNCT->Text(), QStringLiteral("10,01"));
    }

    void SwitchingAwayAndBackRunsNoPassAndCommitsNothing() {
        Open();
        Form().ENetEarnings->setFocus(Qt::TabFocusReason);
        Type("150");
        FLog->Take();
        QWidget other;
        // The field loses the focus because another window becomes active, which must not count as
        // leaving it: 150 stays as typed text and the value remains 0.
        QVERIFY(ShowActive(other));
        Form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Form()));
        QCOMPARE(QApplication::focusWidget(), Form().ENetEarnings);
        QCOMPARE(FLog->Take(), QStringList());
        QCOMPARE(Form().ENetEarnings->Text(), QStringLiteral("150"));
        QCOMPARE(Form().ENetEarnings->Value(), Amount(0));
    }

    void ClosingDropsUncommittedTextWithoutAnErrorBox() {
        Open();
        Form().ENetEarnings->setFocus(Qt::TabFocusReason);
        Form().ENetEarnings->selectAll();
        Key(Qt::Key_Backspace);
        FLog->Take();
        // The empty text would raise the error box if it were committed. Closing and destroying
        // the window both take the focus away, so the check for errors comes after both.
        QVERIFY(Form().close());
        FLog.reset();
        FForm.reset();
        QVERIFY(TakeErrorTexts().isEmpty());
    }

    void AnAmountTheEngineCannotHandleShowsItsErrorAndTheWindowGoesOn() {
        Open();
        Form().ENetEarnings->setFocus(Qt::TabFocusReason);
        // This lies just under the largest 80-bit long double, about 1.19E4932, so the text itself
        // converts. The overflow arises only when the engine calculates with it, hence a message
        // other than that of ConvertErrorText.
        Paste("1,1E4932");
        FLog->Take();
        Key(Qt::Key_Tab);
        QCOMPARE(TakeErrorTexts(), QStringList{"Floating point overflow."});
        // The pass is logged because it had started before it failed. No pass for
        // EPriorityClaimAmount follows.
        QCOMPARE(FLog->Take(), QStringList{"ENetEarnings"});
        QVERIFY(QTest::qWaitForWindowActive(&Form()));

        // Every pass fails while the wage stays committed, also one run by an edit of the wage.
        ClickAndSelect(Form().ENetEarnings);
        // The pass run by this edit still uses the committed huge wage and fails again. The new
        // text counts only once Tab commits it.
        Paste("20000");
        QCOMPARE(TakeErrorTexts(), QStringList{"Floating point overflow."});
        QVERIFY(QTest::qWaitForWindowActive(&Form()));
        QCOMPARE(QApplication::focusWidget(), Form().ENetEarnings);
        Key(Qt::Key_Tab);
        QCOMPARE(Form().ENCFNetEarnings->Text(), QStringLiteral("6930,00"));
        // There are no claims, so nothing is deducted and the whole 20000 is taken home, although
        // only 6930 of it is protected.
        QCOMPARE(Form().ENetEarningsTakeHome->Text(), QStringLiteral("20000,00"));
    }
};

// Creates the QApplication that the widgets need and runs every private slot as a test. The
// include after it supplies the meta-object code for the Q_OBJECT class defined in this source
// file.
QTEST_MAIN(TEventFlowTest)
#include "EventFlowTest.moc"
