// What assistive technologies are told about the main window: the name of the window, of each
// input and of each visible result field, and which fields take edits, read through Qt's
// accessibility interfaces.
#include "GuiTest.h"
#include "PDLMain.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <map>

namespace {

QString AccessibleName(QObject *Object) {
    QAccessibleInterface *Interface = QAccessible::queryAccessibleInterface(Object);
    return Interface ? Interface->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

struct TNamed {
    const char *Field;
    const char *Name;
};

// clang-format off
const TNamed Names[] = {
    // The six inputs.
    {"CHBWife", "Vyživ. manžel/ka:"},
    {"ECountKids", "Vyživ děti:"},
    {"ECountPerson", "Ostatní vyživ. osoby:"},
    {"ENetEarnings", "Čistá mzda:"},
    {"EPriorityClaimAmount", "Přednostní: Celkové pohledávky:"},
    {"ENoPriorityClaimAmount", "Ostatní: Celkové pohledávky:"},
    // The visible results, the subsistence minimum included.
    {"ESubsistence", "Životní minimum:"},
    {"EDeptor", "Jednotlivec (dlužník): částka"},
    {"EWife", "Vyživ. manžel/ka: částka"},
    {"EKids", "Vyživ děti: částka"},
    {"EPerson", "Ostatní vyživ. osoby: částka"},
    {"ESpendingOnLiving", "Náklady na bydlení:"},
    {"ENCT", "Nezabav. částky celkem:"},
    {"EPriorityClaim", "Zabavitelné přednostní:"},
    {"ENoPriorotyClaim", "Zabavitelné ostatní:"},
    {"ENCFNetEarnings", "Zbývá:"},
    {"EPriorityClaimCover", "Přednostní: Srazit:"},
    {"EPriorityClaimRest", "Přednostní: Zbývá zaplatit:"},
    {"ENoPriorityClaimCover", "Ostatní: Srazit:"},
    {"ENoPriorityClaimRest", "Ostatní: Zbývá zaplatit:"},
    {"ENetEarningsTakeHome", "Čistá mzda po srážkách:"},
    // The fixed check box.
    {"CHBDeptor", "Jednotlivec (dlužník):"},
};

// A combo box's name is its shown choice where Qt speaks AT-SPI; its label comes as a relation.
const TNamed ComboLabels[] = {
    {"CBDomicial", "Bydliště:"},
    {"CBLiving", "Typ bydlení:"},
    {"CBPersonInHome", "Osob v domácnosti:"},
};
// clang-format on

// The texts of the labels that assistive technologies are told label the object.
QStringList LabelledBy(QObject *Object) {
    QStringList Texts;
    QAccessibleInterface *Interface = QAccessible::queryAccessibleInterface(Object);
    if (Interface)
        for (const auto &[Label, Relation] : Interface->relations(QAccessible::Label))
            Texts << Label->text(QAccessible::Name);
    return Texts;
}

// Every number field and check box that the window shows.
QList<QWidget *> VisibleFields(TFormMain &Form) {
    QList<QWidget *> Fields;
    for (QWidget *W : Form.findChildren<QWidget *>())
        if ((qobject_cast<QLineEdit *>(W) || qobject_cast<QCheckBox *>(W)) && W->isVisibleTo(&Form))
            Fields << W;
    return Fields;
}

} // namespace

class TAccessibilityTest : public TGuiTest {
    Q_OBJECT

private slots:
    void FieldIsNamedFromTheWindowsTexts_data() {
        QTest::addColumn<QString>("Field");
        QTest::addColumn<QString>("Name");
        for (const TNamed &N : Names)
            QTest::newRow(N.Field) << QString::fromLatin1(N.Field) << QString::fromUtf8(N.Name);
    }

    void FieldIsNamedFromTheWindowsTexts() {
        QFETCH(QString, Field);
        QFETCH(QString, Name);
        TFormMain Form;
        QWidget *W = Form.findChild<QWidget *>(Field);
        QVERIFY(W);
        QCOMPARE(AccessibleName(W), Name);
    }

    void EveryVisibleFieldHasItsOwnName() {
        TFormMain Form;
        QVERIFY(ShowActive(Form));
        const QList<QWidget *> Fields = VisibleFields(Form);
        QCOMPARE(Fields.size(), qsizetype(std::size(Names)));
        std::map<QString, QString> Owner;
        for (QWidget *W : Fields) {
            const QString Name = AccessibleName(W);
            QVERIFY2(!Name.trimmed().isEmpty(), qPrintable(W->objectName()));
            const auto [At, Fresh] = Owner.emplace(Name, W->objectName());
            QVERIFY2(Fresh, qPrintable(W->objectName() + " and " + At->second + ": " + Name));
        }
    }

    void FixedChoiceIsLabelled_data() {
        QTest::addColumn<QString>("Combo");
        QTest::addColumn<QString>("Label");
        for (const TNamed &N : ComboLabels)
            QTest::newRow(N.Field) << QString::fromLatin1(N.Field) << QString::fromUtf8(N.Name);
    }

    void FixedChoiceIsLabelled() {
        QFETCH(QString, Combo);
        QFETCH(QString, Label);
        TFormMain Form;
        auto *Box = Form.findChild<QComboBox *>(Combo);
        QVERIFY(Box);
        // The group box that holds it labels it too.
        const QStringList Labels = LabelledBy(Box);
        QVERIFY2(Labels.contains(Label), qPrintable(Labels.join(u'|')));
        QVERIFY(!AccessibleName(Box).isEmpty());
    }

    // A screen reader announces the results as read-only text and the inputs as text to edit;
    // ESubsistence takes typing, as the window's one editable result.
    void ResultsAreReadOnlyAndInputsEditable() {
        TFormMain Form;
        QVERIFY(ShowActive(Form));
        QList<TDWNumberEdit *> Editable = {Form.ENetEarnings,           Form.EPriorityClaimAmount,
                                           Form.ENoPriorityClaimAmount, Form.ECountKids,
                                           Form.ECountPerson,           Form.ESubsistence};
        for (int Field = 0; Field < ResultFieldCount; ++Field) {
            TDWNumberEdit *Edit = Form.ResultField(static_cast<TResultField>(Field));
            const bool ReadOnly = !Editable.contains(Edit);
            QAccessibleInterface *Interface = QAccessible::queryAccessibleInterface(Edit);
            QVERIFY(Interface);
            const QByteArray Name = Edit->objectName().toLatin1();
            QVERIFY2(Interface->state().readOnly == ReadOnly, Name);
            QVERIFY2(Interface->state().editable == !ReadOnly, Name);
            QVERIFY2((Interface->editableTextInterface() == nullptr) == ReadOnly, Name);
            QVERIFY2(Interface->textInterface(), Name);
            QCOMPARE(Interface->textInterface()->text(0, int(Edit->Text().size())), Edit->Text());
            Editable.removeOne(Edit);
        }
        for (TDWNumberEdit *Input : Editable) {
            QAccessibleInterface *Interface = QAccessible::queryAccessibleInterface(Input);
            QVERIFY2(Interface->state().editable, qPrintable(Input->objectName()));
            QVERIFY2(!Interface->state().readOnly, qPrintable(Input->objectName()));
            QVERIFY2(Interface->editableTextInterface(), qPrintable(Input->objectName()));
        }
    }

    void WindowIsNamedByItsCaption() {
        TFormMain Form;
        QCOMPARE(AccessibleName(&Form), QStringLiteral("Tarnel software - Pradolin"));
    }
};

QTEST_MAIN(TAccessibilityTest)
#include "AccessibilityTest.moc"
