// The main window against its layout tables: every component's class, parent, stored order,
// geometry, text, colours, state, format and tab order; the window's attributes; the tab cycle;
// the first focus; and which events of which components reach Button1Click.
#include "GuiTest.h"
#include "PDLMain.h"

#include <QApplication>
#include <QComboBox>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr QRgb PaleBlue = qRgb(221, 237, 253);
constexpr QRgb DeepBlue = qRgb(51, 48, 120);
constexpr QRgb Black = qRgb(0, 0, 0);

enum TKind { Label, NumberEdit, ComboBox, CheckBox };
enum TColour { Inherited, BlackInk, DeepBlueInk, PaleBluePaper, WindowPaper };
enum TRole { rLabel, rInput, rOutput, rFixed, rDisplay };

struct TFormat {
    int Digits = 0, Decimals = 0;
    bool Integer = false;
};
constexpr TFormat Real16{16, 2, false};

struct TRow {
    const char *Name;
    TKind Kind;
    const char *Parent;
    int Left, Top, Width, Height;
    const char *Text;
    TColour Ink, Paper;
    int TabOrder;
    TRole Role;
    bool Hidden;
    TFormat Format;
};

const TColour Black_ = BlackInk, Blue = DeepBlueInk, Pale = PaleBluePaper, Win = WindowPaper,
              None = Inherited;

// The layout's tables, in stored order.
// clang-format off
const TRow Rows[] = {
    {"LabelSpendingOnLiving", Label, "Group1", 51, 135, 94, 13, "Náklady na bydlení:", Black_, None, -1, rLabel, false, {}},
    {"LPersonInHome", Label, "Group1", 50, 108, 95, 13, "Osob v domácnosti:", Black_, None, -1, rLabel, false, {}},
    {"LabelTypeLiving", Label, "Group1", 86, 81, 59, 13, "Typ bydlení:", Black_, None, -1, rLabel, false, {}},
    {"LabelDomicial", Label, "Group1", 104, 54, 41, 13, "Bydliště:", Black_, None, -1, rLabel, false, {}},
    {"Label1", Label, "Group1", 66, 27, 79, 13, "Životní minimum:", Black_, None, -1, rLabel, false, {}},
    {"LNCT", Label, "Group1", 361, 135, 119, 13, "Nezabav. částky celkem:", Black_, None, -1, rLabel, false, {}},
    {"LCountPerson", Label, "Group1", 377, 108, 103, 13, "Ostatní vyživ. osoby:", Black_, None, -1, rLabel, false, {}},
    {"LCountKids", Label, "Group1", 430, 81, 50, 13, "Vyživ děti:", Black_, None, -1, rLabel, false, {}},
    {"LabelSubTotal", Label, "Group1", 88, 161, 57, 13, "Mezisoučet:", Black_, None, -1, rLabel, true, {}},
    {"Label7", Label, "Group1", 318, 57, 6, 13, "*", Blue, None, -1, rLabel, false, {}},
    {"Label11", Label, "Group1", 318, 83, 6, 13, "*", Blue, None, -1, rLabel, false, {}},
    {"Label12", Label, "Group1", 318, 110, 6, 13, "*", Blue, None, -1, rLabel, false, {}},
    {"ESpendingOnLiving", NumberEdit, "Group1", 159, 132, 155, 21, "", Blue, Pale, 7, rOutput, false, Real16},
    {"CBPersonInHome", ComboBox, "Group1", 159, 105, 155, 21, "1", Black_, Win, 2, rFixed, false, {}},
    {"CBLiving", ComboBox, "Group1", 159, 78, 155, 21, "nájemní byt", Black_, Win, 1, rFixed, false, {}},
    {"CBDomicial", ComboBox, "Group1", 159, 51, 155, 21, "50 000 - 99 999 obyvatel", Black_, Win, 0, rFixed, false, {}},
    {"ESubsistence", NumberEdit, "Group1", 159, 24, 155, 21, "", Blue, Pale, 8, rDisplay, false, {4, 2, false}},
    {"EPerson", NumberEdit, "Group1", 524, 105, 126, 21, "", Blue, Pale, 9, rOutput, false, Real16},
    {"ENCT", NumberEdit, "Group1", 495, 132, 155, 21, "", Blue, Pale, 10, rOutput, false, Real16},
    {"ECountPerson", NumberEdit, "Group1", 495, 105, 21, 21, "", Black_, Win, 5, rInput, false, {2, 0, true}},
    {"EKids", NumberEdit, "Group1", 524, 78, 126, 21, "", Blue, Pale, 11, rOutput, false, Real16},
    {"ECountKids", NumberEdit, "Group1", 495, 78, 21, 21, "", Black_, Win, 4, rInput, false, {2, 0, true}},
    {"EWife", NumberEdit, "Group1", 524, 51, 126, 21, "", Blue, Pale, 12, rOutput, false, Real16},
    {"CHBWife", CheckBox, "Group1", 396, 53, 120, 17, "Vyživ. manžel/ka:", Blue, Pale, 3, rInput, false, {}},
    {"EDeptor", NumberEdit, "Group1", 524, 24, 126, 21, "", Blue, Pale, 13, rOutput, false, Real16},
    {"CHBDeptor", CheckBox, "Group1", 379, 26, 137, 17, "Jednotlivec (dlužník):", Black_, Pale, 6, rFixed, false, {}},
    {"ESubTotal", NumberEdit, "Group1", 159, 158, 155, 21, "", Blue, Pale, 14, rOutput, true, Real16},

    {"Label5", Label, "Group2", 111, 108, 34, 13, "Zbývá:", Black_, None, -1, rLabel, false, {}},
    {"LabelNetEarnings", Label, "Group2", 89, 27, 56, 13, "Čistá mzda:", Black_, None, -1, rLabel, false, {}},
    {"LOtherClaim", Label, "Group2", 49, 81, 96, 13, "Zabavitelné ostatní:", Black_, None, -1, rLabel, false, {}},
    {"LPriorityClaim", Label, "Group2", 31, 54, 114, 13, "Zabavitelné přednostní:", Black_, None, -1, rLabel, false, {}},
    {"LTretRestOfSubsistence", Label, "Group2", 426, 106, 54, 13, "Z toho 1/3:", Black_, None, -1, rLabel, true, {}},
    {"LRestOfSubsistence", Label, "Group2", 385, 25, 95, 13, "Zbývá z čisté mzdy:", Black_, None, -1, rLabel, true, {}},
    {"LFullConfiscate", Label, "Group2", 375, 52, 105, 13, "Plně zabavitelná část:", Black_, None, -1, rLabel, true, {}},
    {"LSubsistenceWithoutNCT", Label, "Group2", 394, 79, 86, 13, "Mzda bez zakl. č.:", Black_, None, -1, rLabel, true, {}},
    {"ENCFNetEarnings", NumberEdit, "Group2", 160, 105, 155, 21, "", Blue, Pale, 1, rOutput, false, Real16},
    {"ENetEarnings", NumberEdit, "Group2", 160, 24, 155, 21, "", Black_, Win, 0, rInput, false, Real16},
    {"EPriorityClaim", NumberEdit, "Group2", 160, 51, 155, 21, "", Blue, Pale, 2, rOutput, false, Real16},
    {"ENoPriorotyClaim", NumberEdit, "Group2", 160, 78, 155, 21, "", Blue, Pale, 3, rOutput, false, Real16},
    {"ESubsistenceWithoutNCT", NumberEdit, "Group2", 495, 76, 155, 21, "", Blue, Pale, 4, rOutput, true, Real16},
    {"ETretRestOfSubsistence", NumberEdit, "Group2", 495, 103, 155, 21, "", Blue, Pale, 5, rOutput, true, Real16},
    {"ERestOfSubsistence", NumberEdit, "Group2", 495, 22, 155, 21, "", Blue, Pale, 6, rOutput, true, Real16},
    {"EFullConfiscate", NumberEdit, "Group2", 495, 49, 155, 21, "", Blue, Pale, 7, rOutput, true, Real16},

    {"Label6", Label, "GroupBox3", 495, 25, 72, 13, "Zbývá zaplatit:", Black_, None, -1, rLabel, false, {}},
    {"Label4", Label, "GroupBox3", 327, 25, 31, 13, "Srazit:", Black_, None, -1, rLabel, false, {}},
    {"Label3", Label, "GroupBox3", 160, 25, 100, 13, "Celkové pohledávky:", Black_, None, -1, rLabel, false, {}},
    {"Label8", Label, "GroupBox3", 90, 47, 55, 13, "Přednostní:", Black_, None, -1, rLabel, false, {}},
    {"Label9", Label, "GroupBox3", 106, 74, 39, 13, "Ostatní:", Black_, None, -1, rLabel, false, {}},
    {"Label10", Label, "GroupBox3", 198, 101, 116, 13, "Čistá mzda po srážkách:", Black_, None, -1, rLabel, false, {}},
    {"EPriorityClaimCover", NumberEdit, "GroupBox3", 327, 44, 155, 21, "", Blue, Pale, 2, rOutput, false, Real16},
    {"ENoPriorityClaimRest", NumberEdit, "GroupBox3", 495, 71, 155, 21, "", Blue, Pale, 3, rOutput, false, Real16},
    {"EPriorityClaimRest", NumberEdit, "GroupBox3", 495, 44, 155, 21, "", Blue, Pale, 4, rOutput, false, Real16},
    {"ENoPriorityClaimCover", NumberEdit, "GroupBox3", 327, 71, 155, 21, "", Blue, Pale, 5, rOutput, false, Real16},
    {"ENoPriorityClaimAmount", NumberEdit, "GroupBox3", 159, 71, 155, 21, "", Black_, Win, 1, rInput, false, Real16},
    {"EPriorityClaimAmount", NumberEdit, "GroupBox3", 159, 44, 155, 21, "", Black_, Win, 0, rInput, false, Real16},
    {"ENetEarningsTakeHome", NumberEdit, "GroupBox3", 327, 98, 155, 21, "", Blue, Pale, 6, rOutput, false, Real16},

    {"Label14", Label, "GroupBox1", 8, 22, 6, 13, "*", Blue, None, -1, rLabel, false, {}},
    {"Label15", Label, "GroupBox1", 19, 20, 619, 13, "Podle nařízení vlády 595/2006 Sb. § 1 odst. 1 se částka normativních nákladů na bydlení pro jednu osobu stanoví pro byt užívaný", Blue, None, -1, rLabel, false, {}},
    {"Label16", Label, "GroupBox1", 19, 37, 318, 13, "na základě nájemní smlouvy v obci od  50 000 do 99 999 obyvatel.", Blue, None, -1, rLabel, false, {}},
};
// clang-format on

struct TContainer {
    const char *Name;
    const char *Parent;
    QRect Bounds;
    const char *Caption; // nullptr for a panel
    int TabOrder;
};

const TContainer Containers[] = {
    {"Panel1", "FormMain", {0, 0, 742, 601}, nullptr, 0},
    {"Panel3", "Panel1", {1, 1, 740, 598}, nullptr, 0},
    {"Group1", "Panel3", {14, 13, 710, 170}, "Parametry", 0},
    {"Group2", "Panel3", {14, 201, 710, 144}, "Rozklad mzdy", 1},
    {"GroupBox3", "Panel3", {14, 359, 710, 140}, "Srážky", 2},
    {"GroupBox1", "Panel3", {14, 513, 710, 70}, "Poznámky", 3},
};

// The x at which labels end whatever their font, per group box.
const std::map<std::string, std::set<int>> FixedLabelEdges = {
    {"Group1", {145, 480}}, {"Group2", {145, 480}}, {"GroupBox3", {145, 314}}};

// Wine's Tahoma measures within 7 pixels of the widths that the layout gives; a label adds a
// pixel or two to its text, and long texts drift by up to one per cent.
int FontWidthTolerance(int Width) {
    return 7 + Width / 100;
}

QString Utf8(const char *Text) {
    return QString::fromUtf8(Text);
}

QStringList NamedChildren(const QWidget &Parent) {
    QStringList Names;
    for (const QObject *Child : Parent.children())
        if (Child->isWidgetType() && !Child->objectName().isEmpty())
            Names << Child->objectName();
    return Names;
}

QString Name(const QObject *Object) {
    return Object ? Object->objectName() : QStringLiteral("-");
}

// The one component of the window with this name, or nullptr.
template <typename T = QWidget> T *Find(const TFormMain &Form, const char *Name) {
    const auto Found = Form.findChildren<T *>(QString::fromLatin1(Name));
    return Found.size() == 1 ? Found.front() : nullptr;
}

} // namespace

class TLayoutTest : public TGuiTest {
    Q_OBJECT

private slots:
    void WindowAttributes() {
        TFormMain Form;
        QCOMPARE(Form.objectName(), QStringLiteral("FormMain"));
        QCOMPARE(Form.windowTitle(), QStringLiteral("Tarnel software - Pradolin"));
        QCOMPARE(Form.size(), QSize(742, 601));
        QCOMPARE(Form.minimumSize(), QSize(742, 601));
        QCOMPARE(Form.maximumSize(), QSize(742, 601));
        const Qt::WindowFlags Flags = Form.windowFlags();
        QVERIFY(Flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(Flags & Qt::WindowCloseButtonHint);
        QVERIFY(Flags & Qt::WindowSystemMenuHint);
        QVERIFY(!(Flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!Form.windowIcon().isNull());
        QCOMPARE(QFontInfo(Form.font()).family(), QStringLiteral("Tahoma"));
        QCOMPARE(Form.font().pixelSize(), 11);
        QCOMPARE(Form.palette().color(QPalette::Window),
                 QApplication::palette().color(QPalette::Button));
        QVERIFY(Form.OnCreate());
    }

    void WindowOpensCentredAndKeepsItsSize() {
        TFormMain Form;
        QVERIFY(ShowActive(Form));
        const QRect Screen = Form.screen()->geometry();
        const QRect Frame = Form.frameGeometry();
        QVERIFY2(qAbs(Frame.center().x() - Screen.center().x()) <= 1, "horizontally");
        QVERIFY2(qAbs(Frame.center().y() - Screen.center().y()) <= 1, "vertically");
        Form.resize(900, 700);
        QCOMPARE(Form.size(), QSize(742, 601));
    }

    void ContainerTree_data() {
        QTest::addColumn<int>("Index");
        for (int I = 0; I < int(std::size(Containers)); ++I)
            QTest::newRow(Containers[I].Name) << I;
    }

    void ContainerTree() {
        TFormMain Form;
        QFETCH(int, Index);
        const TContainer &C = ::Containers[Index];
        QWidget *W = Find(Form, C.Name);
        QVERIFY(W);
        QCOMPARE(Name(W->parentWidget()), QString::fromLatin1(C.Parent));
        QCOMPARE(W->geometry(), C.Bounds);
        QCOMPARE(W->property("TabOrder").toInt(), C.TabOrder);
        QVERIFY(!W->isHidden());
        QCOMPARE(W->focusPolicy(), Qt::NoFocus);
        if (C.Caption) {
            auto *Group = qobject_cast<QGroupBox *>(W);
            QVERIFY(Group);
            QCOMPARE(Group->title(), Utf8(C.Caption));
            QVERIFY(!Group->isCheckable());
            QCOMPARE(Group->palette().color(QPalette::Window).rgb(), PaleBlue);
            QCOMPARE(Group->palette().color(QPalette::WindowText).rgb(), DeepBlue);
            return;
        }
        auto *Panel = qobject_cast<QFrame *>(W);
        QVERIFY(Panel);
        QVERIFY(!qobject_cast<QGroupBox *>(W));
        if (C.Name == std::string("Panel1")) {
            QCOMPARE(Panel->frameShape(), QFrame::Panel);
            QCOMPARE(Panel->frameShadow(), QFrame::Raised);
            QCOMPARE(Panel->lineWidth(), 1);
        } else {
            QCOMPARE(Panel->frameShape(), QFrame::NoFrame);
            QVERIFY(Panel->autoFillBackground());
            QCOMPARE(Panel->palette().color(QPalette::Window).rgb(), PaleBlue);
            QCOMPARE(Panel->palette().color(QPalette::WindowText).rgb(), DeepBlue);
        }
    }

    void ComponentsAreCreatedInTheStoredOrder() {
        TFormMain Form;
        std::map<std::string, QStringList> Expected;
        for (const TContainer &C : ::Containers)
            Expected[C.Parent] << QString::fromLatin1(C.Name);
        for (const TRow &R : Rows)
            Expected[R.Parent] << QString::fromLatin1(R.Name);
        for (const auto &[Parent, Names] : Expected) {
            QWidget *P = Parent == "FormMain" ? &Form : Find(Form, Parent.c_str());
            QVERIFY(P);
            QCOMPARE(NamedChildren(*P), Names);
        }
    }

    void Components_data() {
        QTest::addColumn<int>("Index");
        for (int I = 0; I < int(std::size(Rows)); ++I)
            QTest::newRow(Rows[I].Name) << I;
    }

    void Components() {
        TFormMain Form;
        QFETCH(int, Index);
        const TRow &R = Rows[Index];
        QWidget *W = Find(Form, R.Name);
        QVERIFY2(W, "exactly one component of this name");
        QCOMPARE(Name(W->parentWidget()), QString::fromLatin1(R.Parent));
        QCOMPARE(W->isHidden(), R.Hidden);
        QCOMPARE(W->font().family(), Form.font().family());
        QCOMPARE(W->font().pixelSize(), 11);
        const QPalette P = W->palette();

        switch (R.Kind) {
        case Label: {
            auto *L = qobject_cast<QLabel *>(W);
            QVERIFY(L);
            QCOMPARE(L->text(), Utf8(R.Text));
            QCOMPARE(L->y(), R.Top);
            QCOMPARE(L->height(), R.Height);
            const QFontMetrics Metrics = L->fontMetrics();
            QVERIFY2(L->width() >= Metrics.horizontalAdvance(L->text()), "text clipped");
            QVERIFY2(L->width() > Metrics.boundingRect(L->text()).right(), "ink clipped");
            if (!RunsUnderWine())
                QVERIFY2(qAbs(L->width() - R.Width) <= FontWidthTolerance(R.Width),
                         qPrintable(QStringLiteral("width %1").arg(L->width())));
            const auto Edges = FixedLabelEdges.find(R.Parent);
            if (Edges != FixedLabelEdges.end() && Edges->second.count(R.Left + R.Width))
                QCOMPARE(L->x() + L->width(), R.Left + R.Width);
            else
                QCOMPARE(L->x(), R.Left);
            QCOMPARE(L->focusPolicy(), Qt::NoFocus);
            QVERIFY(!L->autoFillBackground());
            QCOMPARE(P.color(QPalette::Active, QPalette::Window).rgb(), PaleBlue);
            QCOMPARE(P.color(QPalette::Active, QPalette::WindowText).rgb(),
                     R.Ink == BlackInk ? Black : DeepBlue);
            QVERIFY(!W->property("TabOrder").isValid());
            return;
        }
        case NumberEdit: {
            auto *E = qobject_cast<TDWNumberEdit *>(W);
            QVERIFY(E);
            QCOMPARE(E->metaObject()->className(), "TDWNumberEdit");
            QCOMPARE(E->Alignment(), taRightJustify);
            QCOMPARE(int(E->Digits()), R.Format.Digits);
            QCOMPARE(int(E->Decimals()), R.Format.Decimals);
            QCOMPARE(E->NumberType(), R.Format.Integer ? ntInteger : ntReal);
            // Results and the subsistence minimum are filled by the start-up pass.
            if (R.Role == rInput) {
                QVERIFY(E->Value() == 0);
                QCOMPARE(E->Text(),
                         R.Format.Integer ? QStringLiteral("0") : QStringLiteral("0,00"));
            }
            QVERIFY(E->alignment() & Qt::AlignRight);
            QCOMPARE(E->isReadOnly(), R.Role == rOutput);
            QCOMPARE(P.color(QPalette::Active, QPalette::Text).rgb(),
                     R.Ink == BlackInk ? Black : DeepBlue);
            QCOMPARE(P.color(QPalette::Active, QPalette::Base).rgb(),
                     R.Paper == PaleBluePaper
                         ? PaleBlue
                         : QApplication::palette().color(QPalette::Base).rgb());
            break;
        }
        case ComboBox: {
            auto *C = qobject_cast<TDWComboBox *>(W);
            QVERIFY(C);
            QCOMPARE(C->metaObject()->className(), "TDWComboBox");
            QVERIFY(!C->isEditable());
            QCOMPARE(C->currentText(), Utf8(R.Text));
            QCOMPARE(P.color(QPalette::Active, QPalette::Text).rgb(), Black);
            QCOMPARE(P.color(QPalette::Active, QPalette::Base),
                     QApplication::palette().color(QPalette::Base));
            break;
        }
        case CheckBox: {
            auto *C = qobject_cast<TDWCheckBox *>(W);
            QVERIFY(C);
            QCOMPARE(C->metaObject()->className(), "TDWCheckBox");
            QCOMPARE(C->text(), Utf8(R.Text));
            QCOMPARE(C->Alignment(), taLeftJustify);
            QVERIFY(!C->autoFillBackground());
            QCOMPARE(P.color(QPalette::Active, QPalette::Window).rgb(), PaleBlue);
            QCOMPARE(P.color(QPalette::Active, QPalette::WindowText).rgb(),
                     R.Ink == BlackInk ? Black : DeepBlue);
            break;
        }
        }

        QCOMPARE(W->geometry(), QRect(R.Left, R.Top, R.Width, R.Height));
        QCOMPARE(W->property("TabOrder").toInt(), R.TabOrder);
        const bool TabStop = W->focusPolicy() & Qt::TabFocus;
        const bool ClickFocus = W->focusPolicy() & Qt::ClickFocus;
        switch (R.Role) {
        case rInput:
            QVERIFY(W->isEnabled());
            QVERIFY(TabStop);
            break;
        case rOutput:
        case rDisplay:
            QVERIFY(W->isEnabled());
            QVERIFY(!TabStop);
            QVERIFY2(ClickFocus, "a click still focuses the field");
            break;
        case rFixed:
            QVERIFY(!W->isEnabled());
            QVERIFY(!TabStop);
            break;
        case rLabel:
            QFAIL("a label row reached the controls' checks");
        }
    }

    void ComboBoxItems_data() {
        QTest::addColumn<QString>("Name");
        QTest::addColumn<QStringList>("Items");
        QTest::addColumn<int>("ItemIndex");
        QTest::newRow("CBPersonInHome")
            << "CBPersonInHome" << QStringList{"1", "2", "3", Utf8("4 a více")} << 0;
        QTest::newRow("CBLiving") << "CBLiving"
                                  << QStringList{Utf8("družstevní byt a byt ve vlastnictví"),
                                                 Utf8("nájemní byt")}
                                  << 1;
        QTest::newRow("CBDomicial")
            << "CBDomicial"
            << QStringList{"Praha", "nad 100 tis. obyvatel", "50 000 - 99 999 obyvatel",
                           "10 000 - 49 999 obyvatel", "do 9 999 obyvatel"}
            << 2;
    }

    void ComboBoxItems() {
        TFormMain Form;
        QFETCH(QString, Name);
        QFETCH(QStringList, Items);
        QFETCH(int, ItemIndex);
        auto *C = Form.findChild<TDWComboBox *>(Name);
        QVERIFY(C);
        QStringList Actual;
        for (int I = 0; I < C->count(); ++I)
            Actual << C->itemText(I);
        QCOMPARE(Actual, Items);
        QCOMPARE(C->currentIndex(), ItemIndex);
    }

    void CheckBoxStates() {
        TFormMain Form;
        QVERIFY(!Find<TDWCheckBox>(Form, "CHBWife")->isChecked());
        QCOMPARE(Find<TDWCheckBox>(Form, "CHBDeptor")->checkState(), Qt::Checked);
    }

    void MembersAreTheNamedComponents() {
        TFormMain Form;
        const std::map<std::string, QWidget *> Members = {
            {"Panel1", Form.Panel1},
            {"Panel3", Form.Panel3},
            {"Group1", Form.Group1},
            {"Group2", Form.Group2},
            {"GroupBox3", Form.GroupBox3},
            {"GroupBox1", Form.GroupBox1},
            {"LabelSpendingOnLiving", Form.LabelSpendingOnLiving},
            {"LPersonInHome", Form.LPersonInHome},
            {"LabelTypeLiving", Form.LabelTypeLiving},
            {"LabelDomicial", Form.LabelDomicial},
            {"Label1", Form.Label1},
            {"LNCT", Form.LNCT},
            {"LCountPerson", Form.LCountPerson},
            {"LCountKids", Form.LCountKids},
            {"LabelSubTotal", Form.LabelSubTotal},
            {"Label7", Form.Label7},
            {"Label11", Form.Label11},
            {"Label12", Form.Label12},
            {"ESpendingOnLiving", Form.ESpendingOnLiving},
            {"CBPersonInHome", Form.CBPersonInHome},
            {"CBLiving", Form.CBLiving},
            {"CBDomicial", Form.CBDomicial},
            {"ESubsistence", Form.ESubsistence},
            {"EPerson", Form.EPerson},
            {"ENCT", Form.ENCT},
            {"ECountPerson", Form.ECountPerson},
            {"EKids", Form.EKids},
            {"ECountKids", Form.ECountKids},
            {"EWife", Form.EWife},
            {"CHBWife", Form.CHBWife},
            {"EDeptor", Form.EDeptor},
            {"CHBDeptor", Form.CHBDeptor},
            {"ESubTotal", Form.ESubTotal},
            {"Label5", Form.Label5},
            {"LabelNetEarnings", Form.LabelNetEarnings},
            {"LOtherClaim", Form.LOtherClaim},
            {"LPriorityClaim", Form.LPriorityClaim},
            {"LTretRestOfSubsistence", Form.LTretRestOfSubsistence},
            {"LRestOfSubsistence", Form.LRestOfSubsistence},
            {"LFullConfiscate", Form.LFullConfiscate},
            {"LSubsistenceWithoutNCT", Form.LSubsistenceWithoutNCT},
            {"ENCFNetEarnings", Form.ENCFNetEarnings},
            {"ENetEarnings", Form.ENetEarnings},
            {"EPriorityClaim", Form.EPriorityClaim},
            {"ENoPriorotyClaim", Form.ENoPriorotyClaim},
            {"ESubsistenceWithoutNCT", Form.ESubsistenceWithoutNCT},
            {"ETretRestOfSubsistence", Form.ETretRestOfSubsistence},
            {"ERestOfSubsistence", Form.ERestOfSubsistence},
            {"EFullConfiscate", Form.EFullConfiscate},
            {"Label6", Form.Label6},
            {"Label4", Form.Label4},
            {"Label3", Form.Label3},
            {"Label8", Form.Label8},
            {"Label9", Form.Label9},
            {"Label10", Form.Label10},
            {"EPriorityClaimCover", Form.EPriorityClaimCover},
            {"ENoPriorityClaimRest", Form.ENoPriorityClaimRest},
            {"EPriorityClaimRest", Form.EPriorityClaimRest},
            {"ENoPriorityClaimCover", Form.ENoPriorityClaimCover},
            {"ENoPriorityClaimAmount", Form.ENoPriorityClaimAmount},
            {"EPriorityClaimAmount", Form.EPriorityClaimAmount},
            {"ENetEarningsTakeHome", Form.ENetEarningsTakeHome},
            {"Label14", Form.Label14},
            {"Label15", Form.Label15},
            {"Label16", Form.Label16},
        };
        QCOMPARE(Members.size(), std::size(Containers) + std::size(Rows));
        for (const auto &[N, Member] : Members) {
            QVERIFY2(Member, N.c_str());
            QCOMPARE(Member->objectName(), QString::fromStdString(N));
        }
    }

    void NothingIsClippedAndEverythingLiesInItsParent() {
        TFormMain Form;
        QVERIFY(ShowActive(Form));
        for (QWidget *W : Form.findChildren<QWidget *>()) {
            if (W->objectName().isEmpty() || W->isHidden())
                continue;
            const QWidget *P = W->parentWidget();
            QVERIFY2(P->rect().contains(W->geometry()), qPrintable(W->objectName()));
        }
    }

    void ScalesInProportion() {
        TFormMain Form;
        // Registered once more with QT_SCALE_FACTOR=1.5: the logical layout stays the same and
        // the device pixels grow by the factor.
        bool Set = false;
        const double Factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&Set);
        QVERIFY(ShowActive(Form));
        QCOMPARE(Form.devicePixelRatio(), Set ? Factor : 1.0);
        const QPixmap Shot = Form.grab();
        QCOMPARE(Shot.deviceIndependentSize().toSize(), QSize(742, 601));
        QCOMPARE(Shot.width(), qRound(742 * Form.devicePixelRatio()));
    }

    void FirstActivationFocusesCHBWife() {
        TFormMain Form;
        QSignalSpy Passes(&Form, &TFormMain::PassStarting);
        QVERIFY(ShowActive(Form));
        QCOMPARE(QApplication::focusWidget(), Form.CHBWife);
        QCOMPARE(Passes.count(), 1);
        QCOMPARE(Passes.front().front().value<QObject *>(), Form.CHBWife);
    }

    void TabCycleBothWays_data() {
        QTest::addColumn<bool>("Forward");
        QTest::newRow("Tab") << true;
        QTest::newRow("Shift+Tab") << false;
    }

    void TabCycleBothWays() {
        TFormMain Form;
        QFETCH(bool, Forward);
        QVERIFY(ShowActive(Form));
        QStringList Cycle = {"CHBWife",      "ECountKids",           "ECountPerson",
                             "ENetEarnings", "EPriorityClaimAmount", "ENoPriorityClaimAmount"};
        if (!Forward)
            std::reverse(Cycle.begin() + 1, Cycle.end());
        Cycle << "CHBWife";
        QStringList Visited = {Name(QApplication::focusWidget())};
        for (int I = 1; I < Cycle.size(); ++I) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                            Forward ? Qt::NoModifier : Qt::ShiftModifier);
            Visited << Name(QApplication::focusWidget());
        }
        QCOMPARE(Visited, Cycle);
    }

    void NextControlRequestFollowsTheTabCycle() {
        TFormMain Form;
        QVERIFY(ShowActive(Form));
        QStringList Visited;
        for (int I = 0; I < 7; ++I) {
            Form.FocusNextControl();
            Visited << Name(QApplication::focusWidget());
        }
        QCOMPARE(Visited,
                 (QStringList{"ECountKids", "ECountPerson", "ENetEarnings", "EPriorityClaimAmount",
                              "ENoPriorityClaimAmount", "CHBWife", "ECountKids"}));
    }

    void ArrowsOnCHBWifeStayInGroup1() {
        TFormMain Form;
        QVERIFY(ShowActive(Form));
        QTest::keyClick(Form.CHBWife, Qt::Key_Right);
        QCOMPARE(Name(QApplication::focusWidget()), QStringLiteral("ECountKids"));
        Form.CHBWife->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Form.CHBWife, Qt::Key_Left);
        QCOMPARE(Name(QApplication::focusWidget()), QStringLiteral("EDeptor"));
    }

    void ExactlyTheTableOfBindingsIsAttached() {
        TFormMain Form;
        using TEvents = std::set<std::string>;
        const std::map<std::string, TEvents> Bound = {
            {"CBDomicial", {"OnChange"}},
            {"CBLiving", {"OnChange"}},
            {"CBPersonInHome", {"OnChange"}},
            {"ESubsistence", {"OnChange", "OnEnter"}},
            {"ECountKids", {"OnChange", "OnEnter"}},
            {"ECountPerson", {"OnChange", "OnEnter"}},
            {"CHBDeptor", {"OnClick", "OnEnter"}},
            {"CHBWife", {"OnClick", "OnEnter"}},
            {"ENetEarnings", {"OnChange"}},
            {"EPriorityClaimAmount", {"OnChange", "OnClick", "OnEnter"}},
            {"ENoPriorityClaimAmount", {"OnChange", "OnClick", "OnEnter"}},
        };
        QSignalSpy Passes(&Form, &TFormMain::PassStarting);
        int Bindings = 0;
        const auto Check = [&](QWidget *W, const char *Event, const auto &Handler) {
            const auto Component = Bound.find(W->objectName().toStdString());
            const bool Expected = Component != Bound.end() && Component->second.count(Event);
            QVERIFY2(bool(Handler) == Expected, qPrintable(W->objectName() + QStringLiteral(".") +
                                                           QString::fromLatin1(Event)));
            if constexpr (std::is_same_v<std::decay_t<decltype(Handler)>, TNotifyEvent>) {
                if (Handler) {
                    ++Bindings;
                    const qsizetype Before = Passes.count();
                    Handler(W);
                    QCOMPARE(Passes.count(), Before + 1);
                    QCOMPARE(Passes.back().front().value<QObject *>(), W);
                }
            }
        };
        for (QWidget *W : Form.findChildren<QWidget *>()) {
            if (auto *E = qobject_cast<TCustomMemo *>(W)) {
                Check(W, "OnChange", E->OnChange());
                Check(W, "OnClick", E->OnClick());
            }
            if (auto *C = qobject_cast<TComboBox *>(W))
                Check(W, "OnChange", C->OnChange());
            if (auto *C = qobject_cast<TCheckBox *>(W))
                Check(W, "OnClick", C->OnClick());
            if (auto *C = dynamic_cast<TWinControl *>(W)) {
                Check(W, "OnEnter", C->OnEnter());
                Check(W, "OnExit", C->OnExit());
                Check(W, "OnKeyPress", C->OnKeyPress());
                Check(W, "OnKeyDown", C->OnKeyDown());
            }
        }
        QCOMPARE(Bindings, 20);
    }

    void UserEventsReachButton1Click() {
        TFormMain Form;
        QVERIFY(ShowActive(Form));
        QSignalSpy Passes(&Form, &TFormMain::PassStarting);
        const auto Senders = [&] {
            QStringList Names;
            for (const auto &Args : Passes)
                Names << Name(Args.front().value<QObject *>());
            Passes.clear();
            return Names;
        };

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(Senders(), QStringList{"ECountKids"});
        QTest::keyClick(Form.ECountKids, Qt::Key_2);
        QCOMPARE(Senders(), QStringList{"ECountKids"});

        QTest::mouseClick(Form.CHBWife, Qt::LeftButton);
        QCOMPARE(Senders(), (QStringList{"CHBWife", "CHBWife"}));
        QVERIFY(Form.CHBWife->isChecked());
        QTest::keyClick(Form.CHBWife, Qt::Key_Space);
        QCOMPARE(Senders(), QStringList{"CHBWife"});

        QTest::mouseClick(Form.EPriorityClaimAmount, Qt::LeftButton);
        QCOMPARE(Senders(), (QStringList{"EPriorityClaimAmount", "EPriorityClaimAmount"}));

        QTest::mouseClick(Form.ENCT, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), Form.ENCT);
        QTest::keyClick(Form.ENCT, Qt::Key_5);
        Form.ENCT->SetValue(12);
        QCOMPARE(Senders(), QStringList{});

        Form.ESubsistence->SetValue(500);
        QCOMPARE(Senders(), (QStringList{"ESubsistence", "ESubsistence"}));
        Form.CBLiving->setCurrentIndex(0);
        QCOMPARE(Senders(), QStringList{"CBLiving"});
    }
};

QTEST_MAIN(TLayoutTest)
#include "LayoutTest.moc"
