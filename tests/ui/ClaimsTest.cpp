// The claims of the window for a period: their table added to, edited and cleared by keys, the
// fields refused in Czech with the text kept, each claim's share after every change; the window's
// totals and Srážky from the claims' division, and the explanation of each claim.
#include "ClaimsDialog.h"
#include "GuiTest.h"
#include "PDLMain.h"
#include "UserInput.h"

#include "ClaimsExplanation.h"
#include "Conversions.h"
#include "CzechAmount.h"
#include "PeriodRecalculation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

namespace {

using namespace std::chrono;
using TCol = TClaimsDialog::TColumn;

std::unique_ptr<TFormMain> WindowForWage(year_month month, year_month_day paid) {
    const TPeriodResolution resolution = TLawTable::BuiltIn().ForWage({month, paid, true});
    auto form = std::make_unique<TFormMain>(*resolution.Period);
    form->SetLaw(resolution);
    return form;
}

const TPeriodRules &Rules2026() {
    return TLawTable::BuiltIn().ForDay(2026y / January / 15d).Period->Rules;
}

// A debtor with a net wage of 45 000 Kč and a child.
TGarnishmentInputs Debtor() {
    TGarnishmentInputs debtor;
    debtor.NetWage = 4'500'000;
    debtor.Children = 1;
    return debtor;
}

TClaimsResult DivideFor2026(const std::vector<TClaim> &claims) {
    return DivideAmongClaims(Rules2026(), Debtor(), claims);
}

const std::vector<TClaim> SomeClaims = {
    {"Dítě", TClaimKind::Maintenance, 2025y / May / 5d, 1'000'000, 300'000},
    {"Banka", TClaimKind::Other, 2024y / June / 1d, 5'000'000, 0},
    {"Finanční úřad", TClaimKind::Priority, 2025y / January / 9d, 2'000'000, 0}};

QString AmountShown(THaler amount) {
    return QString::fromStdU16String(FloatToText(HalerToAmount(amount), 16, 2));
}

QString Cell(const TClaimsDialog &dialog, int row, int column) {
    return dialog.Table->item(row, column)->text();
}

// Opens the editor of the current cell with F2.
template <typename TEditor> TEditor *EditCurrentCell() {
    Key(Qt::Key_F2);
    return qobject_cast<TEditor *>(QApplication::focusWidget());
}

// Types over the whole text of the current cell and commits it with Enter.
void TypeIntoCell(const QString &text) {
    auto *editor = EditCurrentCell<QLineEdit>();
    QVERIFY(editor);
    editor->selectAll();
    Type(text);
    Key(Qt::Key_Return);
}

} // namespace

class TClaimsTest : public TGuiTest {
    Q_OBJECT

private slots:
    // Each field of a claim is typed or chosen in its cell by keys; the buttons' mnemonics add,
    // edit and remove claims.
    void AClaimIsAddedEditedAndRemovedByKeys() {
        TClaimsDialog dialog({}, 2026y / January / 15d, DivideFor2026);
        QVERIFY(ShowActive(dialog));
        QCOMPARE(dialog.Table->rowCount(), 0);
        // A button's mnemonic clicks it a moment later, as the button shows itself pressed.
        Key(Qt::Key_P, Qt::AltModifier);
        QTRY_COMPARE(dialog.Table->rowCount(), 1);
        auto *name = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("Pohledávka 1"));
        name->selectAll();
        Type(QStringLiteral("Banka"));
        Key(Qt::Key_Return);
        QTRY_COMPARE(Cell(dialog, 0, TCol::ColName), QStringLiteral("Banka"));

        Key(Qt::Key_Right);
        auto *kind = EditCurrentCell<QComboBox>();
        QVERIFY(kind);
        QCOMPARE(kind->accessibleName(), QStringLiteral("Druh pohledávky"));
        QStringList kinds;
        for (int i = 0; i < kind->count(); ++i)
            kinds << kind->itemText(i);
        QCOMPARE(kinds, (QStringList{"výživné", "náhradní výživné", "přednostní", "ostatní"}));
        QCOMPARE(kind->currentIndex(), 3);
        for (int i = 0; i < 3; ++i)
            Key(Qt::Key_Up);
        Key(Qt::Key_Return);
        QTRY_COMPARE(Cell(dialog, 0, TCol::ColKind), QStringLiteral("výživné"));

        Key(Qt::Key_Right);
        auto *delivered = EditCurrentCell<QDateEdit>();
        QVERIFY(delivered);
        QCOMPARE(delivered->date(), QDate(2026, 1, 15));
        QVERIFY(!delivered->accessibleName().isEmpty());
        delivered->setDate(QDate(2025, 5, 5));
        Key(Qt::Key_Return);
        QTRY_COMPARE(Cell(dialog, 0, TCol::ColDelivered), QStringLiteral("5. 5. 2025"));

        Key(Qt::Key_Right);
        TypeIntoCell(QStringLiteral("25000,5"));
        QTRY_COMPARE(Cell(dialog, 0, TCol::ColOwed), QStringLiteral("25000,50"));
        Key(Qt::Key_Right);
        TypeIntoCell(QStringLiteral("3000"));
        QTRY_COMPARE(Cell(dialog, 0, TCol::ColMonthly), QStringLiteral("3000,00"));
        const std::vector<TClaim> typed = {
            {"Banka", TClaimKind::Maintenance, 2025y / May / 5d, 2'500'050, 300'000}};
        QCOMPARE(dialog.Claims(), std::optional(typed));

        // A second claim, then removed again; Upravit edits the current cell.
        Key(Qt::Key_P, Qt::AltModifier);
        QTRY_COMPARE(dialog.Table->rowCount(), 2);
        Key(Qt::Key_Escape);
        QCOMPARE(dialog.Claims()->size(), 2u);
        QCOMPARE(dialog.Table->currentRow(), 1);
        Key(Qt::Key_O, Qt::AltModifier);
        QTRY_COMPARE(dialog.Claims(), std::optional(typed));
        dialog.Table->setCurrentCell(0, TCol::ColOwed);
        Key(Qt::Key_U, Qt::AltModifier);
        QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        auto *owed = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QCOMPARE(owed->text(), QStringLiteral("25000,50"));
        Key(Qt::Key_Escape);

        // Alt+H goes back to the table; Tab leaves it for the buttons.
        dialog.BCancel->setFocus();
        Key(Qt::Key_H, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), dialog.Table);
        Key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog.BAdd);
        Key(Qt::Key_Z, Qt::AltModifier);
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // Every control of the dialog is named for screen readers; the buttons have mnemonics.
    void EveryControlIsNamed() {
        TClaimsDialog dialog(SomeClaims, 2026y / January / 15d, DivideFor2026);
        QCOMPARE(dialog.LClaims->buddy(), dialog.Table);
        QCOMPARE(dialog.Table->accessibleName(), QStringLiteral("Pohledávky"));
        QVERIFY(!dialog.LStatus->accessibleName().isEmpty());
        const std::pair<QPushButton *, Qt::Key> buttons[] = {{dialog.BAdd, Qt::Key_P},
                                                             {dialog.BEdit, Qt::Key_U},
                                                             {dialog.BRemove, Qt::Key_O},
                                                             {dialog.BCancel, Qt::Key_Z}};
        for (const auto &[button, key] : buttons)
            QCOMPARE(button->shortcut(), QKeySequence(Qt::ALT | key));
        QStringList headers;
        for (int column = 0; column < TCol::ColumnCount; ++column)
            headers << dialog.Table->horizontalHeaderItem(column)->text();
        QCOMPARE(headers,
                 (QStringList{"Název", "Druh", "Doručeno", "Dlužná částka", "Běžné výživné",
                              "Srazit", "Z toho z 1. třetiny", "Zbývá zaplatit"}));
    }

    // The table shows each claim's deduction, the part of it from the first third and its rest,
    // and the totals under it, after every change.
    void EachClaimShowsItsShareAfterEveryChange() {
        TClaimsDialog dialog(SomeClaims, 2026y / January / 15d, DivideFor2026);
        const auto compareShares = [&](const std::vector<TClaim> &claims) {
            const TClaimsResult r = DivideFor2026(claims);
            for (int row = 0; row < static_cast<int>(claims.size()); ++row) {
                const TClaimShare &share = r.Shares[static_cast<std::size_t>(row)];
                QCOMPARE(Cell(dialog, row, TCol::ColReceived), AmountShown(share.Received));
                QCOMPARE(Cell(dialog, row, TCol::ColFromFirstThird),
                         AmountShown(share.FromFirstThird));
                QCOMPARE(Cell(dialog, row, TCol::ColRest), AmountShown(share.Rest));
            }
            QVERIFY(
                dialog.LStatus->text().contains(QString::fromStdString(CzechAmount(r.TakeHome))));
        };
        compareShares(SomeClaims);
        QVERIFY(Cell(dialog, 1, TCol::ColReceived) != AmountShown(0));

        std::vector<TClaim> changed = SomeClaims;
        changed[0].Owed = 0;
        changed[0].Monthly = 2'000'000;
        dialog.Table->item(0, TCol::ColMonthly)->setText(QStringLiteral("20000"));
        dialog.Table->item(0, TCol::ColOwed)->setText(QStringLiteral("0"));
        QCOMPARE(dialog.Claims(), std::optional(changed));
        compareShares(changed);
        QVERIFY(!(DivideFor2026(changed) == DivideFor2026(SomeClaims)));
    }

    // A field that cannot be taken keeps its text, is marked and said in Czech under the table;
    // OK says it again and keeps the dialog open. Put right, the claims are taken.
    void ARefusedFieldKeepsItsTextAndIsSaidInCzech() {
        struct TCase {
            const char *Name;
            int Column;
            const char *Text;
            const char *Refusal;
        };
        const TCase cases[] = {
            {"no amount", TCol::ColOwed, "12a",
             "Dlužná částka pohledávky č. 2 „Banka“: „12a“ není částka v korunách (číslice, "
             "nejvýše dvě desetinná místa za čárkou nebo tečkou)."},
            {"negative", TCol::ColOwed, "-5",
             "Dlužná částka „-5“ pohledávky č. 2 „Banka“ je mimo povolený rozsah 0,00 Kč až "
             "1 000 000 000,00 Kč."},
            {"beyond the bound", TCol::ColMonthly, "1000000000,01",
             "Běžné výživné „1000000000,01“ pohledávky č. 2 „Banka“ je mimo povolený rozsah "
             "0,00 Kč až 1 000 000 000,00 Kč."},
            {"maintenance of other claim", TCol::ColMonthly, "100",
             "Běžné výživné pohledávky č. 2 „Banka“ lze zadat jen u výživného a náhradního "
             "výživného."},
            {"no name", TCol::ColName, "  ", "Pohledávka č. 2 nemá název."},
        };
        for (const TCase &c : cases) {
            TClaimsDialog dialog(SomeClaims, 2026y / January / 15d, DivideFor2026);
            QVERIFY(ShowActive(dialog));
            QTableWidgetItem *item = dialog.Table->item(1, c.Column);
            const QString before = item->text();
            item->setText(QString::fromUtf8(c.Text));
            COMPARE_CASE(c.Name, item->text(), QString::fromUtf8(c.Text));
            COMPARE_CASE(c.Name, dialog.Refusal(), QString::fromUtf8(c.Refusal));
            COMPARE_CASE(c.Name, dialog.LStatus->text(), dialog.Refusal());
            COMPARE_CASE(c.Name, item->toolTip(), dialog.Refusal());
            COMPARE_CASE(c.Name, item->background().style(), Qt::SolidPattern);
            COMPARE_CASE(c.Name, dialog.Claims().has_value(), false);
            COMPARE_CASE(c.Name, Cell(dialog, 0, TCol::ColReceived), QString());
            dialog.BOk->click();
            COMPARE_CASE(c.Name, TakeErrorTexts(), QStringList{dialog.Refusal()});
            COMPARE_CASE(c.Name, dialog.isVisible(), true);
            COMPARE_CASE(c.Name, dialog.Table->currentRow(), 1);
            COMPARE_CASE(c.Name, dialog.Table->currentColumn(), c.Column);
            item->setText(before);
            COMPARE_CASE(c.Name, dialog.Refusal(), QString());
            COMPARE_CASE(c.Name, item->background().style(), Qt::NoBrush);
            dialog.BOk->click();
            COMPARE_CASE(c.Name, dialog.result(), int(QDialog::Accepted));
            COMPARE_CASE(c.Name, dialog.Claims(), std::optional(SomeClaims));
        }
    }

    // Claims taken from the dialog count one execution each, as pradolin-calc counts them: four
    // other claims take the second third too. The count stays the user's to change, and an
    // emptied list leaves it.
    void AcceptedClaimsCountOneExecutionEach() {
        const auto form = WindowForWage(2025y / December, 2026y / January / 15d);
        QVERIFY(ShowActive(*form));
        Commit(form->ENetEarnings, QStringLiteral("45000"));
        Commit(form->ECountKids, QStringLiteral("1"));
        std::vector<TClaim> four;
        for (const char *name : {"Banka", "Operátor", "Leasing", "Pojišťovna"})
            four.push_back({name, TClaimKind::Other, 2024y / June / 1d, 3'000'000, 0});
        const auto otherCover = [&](int32_t executions) {
            TGarnishmentInputs debtor = Debtor();
            debtor.Executions = executions;
            const TClaimsResult r = DivideAmongClaims(Rules2026(), debtor, four);
            THaler total = 0;
            for (const TClaimShare &share : r.Shares)
                total += share.Received;
            return AmountShown(total);
        };
        QVERIFY(otherCover(4) != otherCover(1));
        form->AcceptClaims(four);
        QCOMPARE(form->SEExecutions->value(), 4);
        QCOMPARE(form->ENoPriorityClaimCover->Text(), otherCover(4));
        form->SEExecutions->setValue(1);
        QCOMPARE(form->ENoPriorityClaimCover->Text(), otherCover(1));
        form->AcceptClaims({});
        QCOMPARE(form->SEExecutions->value(), 1);
    }

    // With claims the two totals show their sums read-only and Srážky their division, which
    // follows every input at once; emptied, the totals are typed again and the window computes
    // as with the totals alone.
    void ClaimsTakeThePlaceOfTheTwoTotals() {
        const auto form = WindowForWage(2025y / December, 2026y / January / 15d);
        QVERIFY(ShowActive(*form));
        Commit(form->ENetEarnings, QStringLiteral("45000"));
        Commit(form->ECountKids, QStringLiteral("1"));
        form->SetClaims(SomeClaims);
        QCOMPARE(form->Claims(), SomeClaims);
        QVERIFY(form->EPriorityClaimAmount->isReadOnly());
        QVERIFY(form->ENoPriorityClaimAmount->isReadOnly());
        QVERIFY(!form->CBFirst->isEnabled());
        QCOMPARE(form->EPriorityClaimAmount->Text(), QStringLiteral("33000,00"));
        QCOMPARE(form->ENoPriorityClaimAmount->Text(), QStringLiteral("50000,00"));
        const auto compareDivision = [&](const TGarnishmentInputs &debtor) {
            const TClaimsResult r = DivideAmongClaims(Rules2026(), debtor, SomeClaims);
            const auto sum = [&](THaler TClaimShare::*part, bool priority) {
                THaler total = 0;
                for (std::size_t i = 0; i < SomeClaims.size(); ++i)
                    if ((SomeClaims[i].Kind != TClaimKind::Other) == priority)
                        total += r.Shares[i].*part;
                return AmountShown(total);
            };
            QCOMPARE(form->EPriorityClaimCover->Text(), sum(&TClaimShare::Received, true));
            QCOMPARE(form->EPriorityClaimRest->Text(), sum(&TClaimShare::Rest, true));
            QCOMPARE(form->ENoPriorityClaimCover->Text(), sum(&TClaimShare::Received, false));
            QCOMPARE(form->ENoPriorityClaimRest->Text(), sum(&TClaimShare::Rest, false));
            QCOMPARE(form->EEmployerFee->Text(), AmountShown(r.EmployerFee));
            QCOMPARE(form->ENetEarningsTakeHome->Text(), AmountShown(r.TakeHome));
        };
        compareDivision(Debtor());
        // The claims' order is their days': the order chosen for two totals does not count.
        form->CBFirst->setCurrentIndex(1);
        compareDivision(Debtor());
        form->CBFirst->setCurrentIndex(0);
        Commit(form->ENetEarnings, QStringLiteral("60000"));
        TGarnishmentInputs more = Debtor();
        more.NetWage = 6'000'000;
        compareDivision(more);

        // Claims that each fit but whose sum the window's total cannot hold are refused as such.
        const std::unique_ptr<TClaimsDialog> dialog = form->CreateClaimsDialog();
        dialog->Table->item(1, TCol::ColOwed)->setText(QStringLiteral("600000000"));
        QCOMPARE(dialog->Refusal(), QString());
        dialog->AddClaim();
        dialog->Table->item(3, TCol::ColOwed)->setText(QStringLiteral("600000000"));
        QVERIFY2(dialog->Refusal().startsWith(QStringLiteral("Ostatní pohledávky celkem")),
                 qPrintable(dialog->Refusal()));
        QVERIFY(!dialog->Claims());

        form->SetClaims({});
        QVERIFY(!form->EPriorityClaimAmount->isReadOnly());
        QVERIFY(!form->ENoPriorityClaimAmount->isReadOnly());
        QVERIFY(form->CBFirst->isEnabled());
        QCOMPARE(form->EPriorityClaimAmount->palette(), form->ENetEarnings->palette());
        const auto typed = WindowForWage(2025y / December, 2026y / January / 15d);
        QVERIFY(ShowActive(*typed));
        Commit(typed->ENetEarnings, QStringLiteral("60000"));
        Commit(typed->ECountKids, QStringLiteral("1"));
        Commit(typed->EPriorityClaimAmount, QStringLiteral("33000"));
        Commit(typed->ENoPriorityClaimAmount, QStringLiteral("50000"));
        for (TResultField field :
             {TResultField::EPriorityClaimCover, TResultField::ENoPriorityClaimCover,
              TResultField::EPriorityClaimRest, TResultField::ENoPriorityClaimRest,
              TResultField::ENetEarningsTakeHome})
            QCOMPARE(form->ResultField(field)->Text(), typed->ResultField(field)->Text());
    }

    // Alt+H opens the claims of the window; OK takes them, Zrušit leaves them as they were.
    void TheClaimsButtonOpensTheirTable() {
        const auto form = WindowForWage(2025y / December, 2026y / January / 15d);
        QVERIFY(ShowActive(*form));
        Commit(form->ENetEarnings, QStringLiteral("45000"));
        QCOMPARE(form->BClaims->shortcut(), QKeySequence(Qt::ALT | Qt::Key_H));
        QVERIFY(!form->BClaims->accessibleName().isEmpty());
        int rows = -1;
        AnswerDialog<TClaimsDialog>([&](TClaimsDialog &dialog) {
            rows = dialog.Table->rowCount();
            dialog.BAdd->click();
            dialog.Table->item(0, TCol::ColName)->setText(QStringLiteral("Banka"));
            dialog.Table->item(0, TCol::ColOwed)->setText(QStringLiteral("20000"));
            dialog.BOk->click();
        });
        form->BClaims->setFocus();
        Key(Qt::Key_H, Qt::AltModifier);
        QTRY_COMPARE(rows, 0);
        QCOMPARE(form->Claims().size(), 1u);
        QCOMPARE(form->Claims().front().Delivered, 2026y / January / 15d);
        QCOMPARE(form->ENoPriorityClaimAmount->Text(), QStringLiteral("20000,00"));

        QString name;
        AnswerDialog<TClaimsDialog>([&](TClaimsDialog &dialog) {
            name = Cell(dialog, 0, TCol::ColName);
            dialog.RemoveClaim();
            dialog.BCancel->click();
        });
        form->BClaims->click();
        QCOMPARE(name, QStringLiteral("Banka"));
        QCOMPARE(form->Claims().size(), 1u);
        QVERIFY(TakeErrorTexts().isEmpty());
    }

    // The explanation, and so its printout and PDF, covers each claim, as pradolin-calc
    // explains the same claims.
    void TheExplanationCoversEachClaim() {
        const auto form = WindowForWage(2025y / December, 2026y / January / 15d);
        QVERIFY(ShowActive(*form));
        Commit(form->ENetEarnings, QStringLiteral("45000"));
        Commit(form->ECountKids, QStringLiteral("1"));
        form->SetClaims(SomeClaims);
        const QString text = QString::fromStdString(form->ExplanationText());
        const QString expected = QString::fromStdString(
            ExplainClaimsText(TLawTable::BuiltIn(), form->Resolution(), Debtor(), SomeClaims,
                              DivideFor2026(SomeClaims)));
        QCOMPARE(text.split(u'\n'), expected.split(u'\n'));
        for (const TClaim &claim : SomeClaims)
            QVERIFY(text.contains(QString::fromStdString(claim.Name)));

        QProcess calc;
        calc.start(QStringLiteral(PRADOLIN_CALC_PROGRAM),
                   {"--month", "2025-12", "--paid", "2026-01-15", "--net", "45000", "--children",
                    "1", "--executions", "1", "--explain", "--claim",
                    "name=Dítě;kind=maintenance;delivered=2025-05-05;amount=10000;monthly=3000",
                    "--claim", "name=Banka;kind=other;delivered=2024-06-01;amount=50000", "--claim",
                    "name=Finanční úřad;kind=priority;delivered=2025-01-09;amount=20000"});
        QVERIFY(calc.waitForFinished(10000));
        QCOMPARE(calc.exitCode(), 0);
        QCOMPARE(text.split(u'\n'), QString::fromUtf8(calc.readAllStandardOutput()).split(u'\n'));
    }

    // The window for another wage month, opened from the window's menu, takes the inputs and the
    // claims of the one before and computes them with its own law; from the window without
    // options it takes the wage and the totals that its engine takes.
    void AnotherWageMonthTakesTheInputsAndTheClaims() {
        const auto before = WindowForWage(2025y / December, 2026y / January / 15d);
        QVERIFY(ShowActive(*before));
        Commit(before->ENetEarnings, QStringLiteral("45000"));
        Commit(before->ECountKids, QStringLiteral("1"));
        before->SEExecutions->setValue(4);
        before->CHBEmployerFee->setChecked(false);
        before->SetClaims(SomeClaims);
        const auto after = WindowForWage(2024y / November, 2024y / December / 10d);
        after->TakeInputsOf(*before);
        QCOMPARE(after->ENetEarnings->Text(), QStringLiteral("45000,00"));
        QCOMPARE(after->ECountKids->Text(), QStringLiteral("1"));
        QCOMPARE(after->SEExecutions->value(), 4);
        QVERIFY(!after->CHBEmployerFee->isChecked());
        QCOMPARE(after->Claims(), SomeClaims);
        QVERIFY(after->ENoPriorityClaimAmount->isReadOnly());
        TGarnishmentInputs debtor = Debtor();
        debtor.Executions = 4;
        debtor.EmployerFeeCharged = false;
        const TClaimsResult r = DivideAmongClaims(
            TLawTable::BuiltIn().ForDay(2024y / December / 10d).Period->Rules, debtor, SomeClaims);
        QCOMPARE(after->ENetEarningsTakeHome->Text(), AmountShown(r.TakeHome));
        QVERIFY(r.TakeHome != DivideAmongClaims(Rules2026(), debtor, SomeClaims).TakeHome);

        TFormMain builtIn;
        QVERIFY(ShowActive(builtIn));
        Commit(builtIn.ENetEarnings, QStringLiteral("20000"));
        Commit(builtIn.EPriorityClaimAmount, QStringLiteral("5000"));
        Commit(builtIn.ENoPriorityClaimAmount, QStringLiteral("2000000000"));
        const auto fromBuiltIn = WindowForWage(2025y / December, 2026y / January / 15d);
        fromBuiltIn->TakeInputsOf(builtIn);
        QCOMPARE(fromBuiltIn->ENetEarnings->Text(), QStringLiteral("20000,00"));
        QCOMPARE(fromBuiltIn->EPriorityClaimAmount->Text(), QStringLiteral("5000,00"));
        QCOMPARE(fromBuiltIn->ENoPriorityClaimAmount->Text(), QStringLiteral("0,00"));
        QVERIFY(fromBuiltIn->Claims().empty());
        QVERIFY(TakeErrorTexts().isEmpty());
    }
};

QTEST_MAIN(TClaimsTest)
#include "ClaimsTest.moc"
