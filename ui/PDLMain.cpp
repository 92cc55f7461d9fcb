// The main window's layout: components in their stored order with their places, texts, colours,
// states and formats; then the tab chain, the names for assistive technologies, the event bindings
// and the creation event.
#include "PDLMain.h"

#include "Application.h"
#include "ClaimsDialog.h"
#include "ClaimsExplanation.h"
#include "Conversions.h"
#include "Explanation.h"
#include "ExplanationDialog.h"
#include "LawTexts.h"
#include "PeriodRecalculation.h"
#include "PeriodTexts.h"
#include "Program.h"
#include "ResultFields.h"
#include "WageMonthDialog.h"
#include "WindowLook.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#ifdef Q_OS_WIN
#include "SystemMenu.h"
#endif

namespace {

constexpr QRgb PaleBlue = qRgb(221, 237, 253);
constexpr QRgb DeepBlue = qRgb(51, 48, 120);
constexpr QRgb Black = qRgb(0, 0, 0);

constexpr int LabelHeight = 13;

// Each component carries its tab order, from which the focus chain is built.
const char *const TabOrderProperty = "TabOrder";

// The item of the window's menus that chooses the law for a wage month.
const char *const WageMonthItem = "&Předpisy pro mzdu za…";

// A background holds in every state. A text colour is the control's own only while it is
// enabled: a disabled control keeps the style's greyed text.
void SetColour(QWidget &widget, QPalette::ColorRole role, QRgb colour) {
    QPalette palette = widget.palette();
    if (role == QPalette::Window || role == QPalette::Base) {
        palette.setColor(role, colour);
    } else {
        palette.setColor(QPalette::Active, role, colour);
        palette.setColor(QPalette::Inactive, role, colour);
    }
    widget.setPalette(palette);
}

template <typename TWidget> TWidget *Place(TWidget *widget, const char *name, QRect bounds) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(bounds);
    return widget;
}

void SetTabOrder(QWidget &widget, int tabOrder) {
    widget.setProperty(TabOrderProperty, tabOrder);
}

// Every component that has a tab order, inside container, in tab order, depth first.
void CollectInTabOrder(const QWidget &container, std::vector<QWidget *> &controls) {
    std::vector<QWidget *> children;
    for (QObject *child : container.children())
        if (auto *widget = qobject_cast<QWidget *>(child);
            widget && widget->property(TabOrderProperty).isValid())
            children.push_back(widget);
    std::stable_sort(children.begin(), children.end(), [](QWidget *a, QWidget *b) {
        return a->property(TabOrderProperty).toInt() < b->property(TabOrderProperty).toInt();
    });
    for (QWidget *child : children) {
        if (child->focusPolicy() != Qt::NoFocus)
            controls.push_back(child);
        CollectInTabOrder(*child, controls);
    }
}

// Labels are sized to their text, as the platform's labels are, ink included where a glyph reaches
// past its advance; the stored width is that of the text in the platform's rendering of the font.
int TextWidth(const QLabel &label, const QString &text) {
    const QFontMetrics metrics = label.fontMetrics();
    return std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right() + 1);
}

/// A line of text and its width as TextWidth gives it.
struct TTextLine {
    QString Text;
    int Width;
};

// The words of the paragraphs in lines of at most `width` pixels, each paragraph from a new line;
// a line takes words as long as its text fits, and a word longer than a line has a line of its
// own. A line's width only grows with its words, so the widths of the words and spaces give its
// likely end, which the width of the whole line then confirms or moves: a line is measured about
// twice, rather than once for every word it takes.
std::vector<TTextLine> WrappedLines(const QLabel &label, const std::vector<std::string> &paragraphs,
                                    int width) {
    const QFontMetrics metrics = label.fontMetrics();
    const int space = metrics.horizontalAdvance(u' ');
    std::vector<TTextLine> lines;
    for (const std::string &paragraph : paragraphs) {
        const QStringList words = QString::fromStdString(paragraph).split(u' ', Qt::SkipEmptyParts);
        std::vector<int> advances;
        for (const QString &word : words)
            advances.push_back(metrics.horizontalAdvance(word));
        for (qsizetype first = 0; first < words.size();) {
            // The widths of the lines from the first word, by the end of each line measured.
            std::map<qsizetype, TTextLine> measured;
            const auto lineTo = [&](qsizetype end) -> const TTextLine & {
                const auto [at, added] = measured.try_emplace(end);
                if (added) {
                    at->second.Text = words.sliced(first, end - first).join(u' ');
                    at->second.Width = TextWidth(label, at->second.Text);
                }
                return at->second;
            };
            const auto fits = [&](qsizetype end) { return lineTo(end).Width <= width; };
            qsizetype end = first + 1;
            for (int estimate = advances[first];
                 end < words.size() && estimate + space + advances[end] <= width; ++end)
                estimate += space + advances[end];
            if (fits(end)) {
                while (end < words.size() && fits(end + 1))
                    ++end;
            } else if (end > first + 1) {
                do
                    --end;
                while (end > first + 1 && !fits(end));
            }
            lines.push_back(lineTo(end));
            first = end;
        }
    }
    return lines;
}

} // namespace

TFormMain::TFormMain(QWidget *parent) : TFormMain(parent, std::nullopt) {}

TFormMain::TFormMain(const TLawPeriod &period, QWidget *parent) : TFormMain(parent, period) {}

TFormMain::~TFormMain() = default;

TFormMain::TFormMain(QWidget *parent, std::optional<TLawPeriod> period)
    : TForm(parent), FPeriod(std::move(period)), FClaims(std::make_unique<std::vector<TClaim>>()) {
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QString::fromUtf8(ProgramTitle));
    setWindowIcon(WindowIcon());
    SetPosition(poScreenCenter);
    // A single fixed border with the system menu, minimize and close: no maximize, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(742, 601);
    setFont(WindowFont());
    SetColour(*this, QPalette::Window, palette().color(QPalette::Button).rgb());

    Panel1 = Place(new QFrame(this), "Panel1", {0, 0, 742, 601});
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    SetTabOrder(*Panel1, 0);

    Panel3 = Place(new QFrame(Panel1), "Panel3", {1, 1, 740, 598});
    Panel3->setFrameStyle(QFrame::NoFrame);
    Panel3->setAutoFillBackground(true);
    SetColour(*Panel3, QPalette::Window, PaleBlue);
    SetColour(*Panel3, QPalette::WindowText, DeepBlue);
    SetTabOrder(*Panel3, 0);

    CreateGroup1();
    CreateGroup2();
    CreateGroupBox3();
    CreateGroupBox1();
    if (FPeriod) {
        FResolution.Period = &*FPeriod;
        FResolution.DecidingDay = FPeriod->From;
        FResolution.BeyondChecked = FPeriod->From > TLawTable::BuiltIn().CheckedOn();
        ExtendForPeriod();
        DescribePeriod();
    }

    BuildTabChain();
    SetAccessibleNames();
    AttachEvents();
    if (FPeriod) {
        KeepAmountsWithinTheEngine();
        ShowLawChoice();
        // The choice of the law comes first in the tab order, as it stands first; the window
        // still opens in the first input of the calculation, as without a period.
        CHBWife->setFocus(Qt::OtherFocusReason);
    }
#ifdef Q_OS_WIN
    AddSystemMenuItem(*this, QString::fromUtf8(WageMonthItem), [this] { ChooseWageMonth(); });
#endif
    DoCreate();
}

QGroupBox *TFormMain::AddGroup(const char *name, const char *caption, QRect bounds, int tabOrder) {
    auto *group = Place(new QGroupBox(QString::fromUtf8(caption), Panel3), name, bounds);
    SetTabOrder(*group, tabOrder);
    return group;
}

QLabel *TFormMain::AddLabel(QWidget *parent, const char *name, QRect bounds, const char *text,
                            TEdge edge, TInk ink) {
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(QString::fromUtf8(text));
    if (ink == TInk::Black)
        SetColour(*label, QPalette::WindowText, Black);
    const int width = TextWidth(*label, label->text());
    const int left = edge == TEdge::Right ? bounds.left() + bounds.width() - width : bounds.left();
    return Place(label, name, {left, bounds.top(), width, LabelHeight});
}

TDWNumberEdit *TFormMain::AddNumberEdit(QWidget *parent, const char *name, QRect bounds,
                                        int tabOrder, TRole role, uint16_t digits,
                                        uint16_t decimals, TNumberType numberType) {
    auto *edit = Place(new TDWNumberEdit(parent), name, bounds);
    edit->SetAlignment(taRightJustify);
    edit->SetDigits(digits);
    edit->SetDecimals(decimals);
    edit->SetValue(0);
    edit->SetNumberType(numberType);
    SetTabOrder(*edit, tabOrder);
    if (role == TRole::Input) {
        SetColour(*edit, QPalette::Text, Black);
    } else {
        edit->setReadOnly(role == TRole::Output);
        edit->SetTabStop(false);
        SetColour(*edit, QPalette::Base, PaleBlue);
        SetColour(*edit, QPalette::Text, DeepBlue);
    }
    return edit;
}

TDWNumberEdit *TFormMain::AddResultEdit(QWidget *parent, TResultField field, QRect bounds,
                                        int tabOrder, TRole role) {
    const TResultFieldEntry &entry = ResultFieldEntry(field);
    return AddNumberEdit(parent, entry.Name, bounds, tabOrder, role, entry.Digits, entry.Decimals);
}

TDWComboBox *TFormMain::AddComboBox(QWidget *parent, const char *name, QRect bounds, int tabOrder,
                                    std::initializer_list<const char *> items, int itemIndex) {
    auto *combo = Place(new TDWComboBox(parent), name, bounds);
    for (const char *item : items)
        combo->addItem(QString::fromUtf8(item));
    combo->setCurrentIndex(itemIndex);
    SetColour(*combo, QPalette::Text, Black);
    SetColour(*combo, QPalette::ButtonText, Black);
    // Every combo box of the window is fixed.
    combo->setEnabled(false);
    combo->SetTabStop(false);
    SetTabOrder(*combo, tabOrder);
    return combo;
}

TDWCheckBox *TFormMain::AddCheckBox(QWidget *parent, const char *name, QRect bounds, int tabOrder,
                                    const char *text, bool checked, TRole role, TInk ink) {
    auto *check = Place(new TDWCheckBox(parent), name, bounds);
    check->setText(QString::fromUtf8(text));
    check->SetAlignment(taLeftJustify);
    check->setChecked(checked);
    if (ink == TInk::Black)
        SetColour(*check, QPalette::WindowText, Black);
    if (role == TRole::Fixed) {
        check->setEnabled(false);
        check->SetTabStop(false);
    }
    SetTabOrder(*check, tabOrder);
    return check;
}

void TFormMain::CreateGroup1() {
    QGroupBox *g = Group1 = AddGroup("Group1", "Parametry", {14, 13, 710, 170}, 0);
    using E = TEdge;
    using R = TResultField;
    LabelSpendingOnLiving =
        AddLabel(g, "LabelSpendingOnLiving", {51, 135, 94, 13}, "Náklady na bydlení:", E::Right);
    LPersonInHome = AddLabel(g, "LPersonInHome", {50, 108, 95, 13}, "Osob v domácnosti:", E::Right);
    LabelTypeLiving = AddLabel(g, "LabelTypeLiving", {86, 81, 59, 13}, "Typ bydlení:", E::Right);
    LabelDomicial = AddLabel(g, "LabelDomicial", {104, 54, 41, 13}, "Bydliště:", E::Right);
    Label1 = AddLabel(g, "Label1", {66, 27, 79, 13}, "Životní minimum:", E::Right);
    LNCT = AddLabel(g, "LNCT", {361, 135, 119, 13}, "Nezabav. částky celkem:", E::Right);
    LCountPerson =
        AddLabel(g, "LCountPerson", {377, 108, 103, 13}, "Ostatní vyživ. osoby:", E::Right);
    LCountKids = AddLabel(g, "LCountKids", {430, 81, 50, 13}, "Vyživ děti:", E::Right);
    LabelSubTotal = AddLabel(g, "LabelSubTotal", {88, 161, 57, 13}, "Mezisoučet:", E::Right);
    LabelSubTotal->hide();
    Label7 = AddLabel(g, "Label7", {318, 57, 6, 13}, "*", E::Left, TInk::DeepBlue);
    Label11 = AddLabel(g, "Label11", {318, 83, 6, 13}, "*", E::Left, TInk::DeepBlue);
    Label12 = AddLabel(g, "Label12", {318, 110, 6, 13}, "*", E::Left, TInk::DeepBlue);
    ESpendingOnLiving =
        AddResultEdit(g, R::ESpendingOnLiving, {159, 132, 155, 21}, 7, TRole::Output);
    CBPersonInHome =
        AddComboBox(g, "CBPersonInHome", {159, 105, 155, 21}, 2, {"1", "2", "3", "4 a více"}, 0);
    CBLiving = AddComboBox(g, "CBLiving", {159, 78, 155, 21}, 1,
                           {"družstevní byt a byt ve vlastnictví", "nájemní byt"}, 1);
    CBDomicial = AddComboBox(g, "CBDomicial", {159, 51, 155, 21}, 0,
                             {"Praha", "nad 100 tis. obyvatel", "50 000 - 99 999 obyvatel",
                              "10 000 - 49 999 obyvatel", "do 9 999 obyvatel"},
                             2);
    ESubsistence = AddResultEdit(g, R::ESubsistence, {159, 24, 155, 21}, 8, TRole::Editable);
    EPerson = AddResultEdit(g, R::EPerson, {524, 105, 126, 21}, 9, TRole::Output);
    ENCT = AddResultEdit(g, R::ENCT, {495, 132, 155, 21}, 10, TRole::Output);
    ECountPerson =
        AddNumberEdit(g, "ECountPerson", {495, 105, 21, 21}, 5, TRole::Input, 2, 0, ntInteger);
    EKids = AddResultEdit(g, R::EKids, {524, 78, 126, 21}, 11, TRole::Output);
    ECountKids =
        AddNumberEdit(g, "ECountKids", {495, 78, 21, 21}, 4, TRole::Input, 2, 0, ntInteger);
    EWife = AddResultEdit(g, R::EWife, {524, 51, 126, 21}, 12, TRole::Output);
    CHBWife = AddCheckBox(g, "CHBWife", {396, 53, 120, 17}, 3, "Vyživ. manžel/ka:", false,
                          TRole::Input, TInk::DeepBlue);
    EDeptor = AddResultEdit(g, R::EDeptor, {524, 24, 126, 21}, 13, TRole::Output);
    CHBDeptor = AddCheckBox(g, "CHBDeptor", {379, 26, 137, 17}, 6, "Jednotlivec (dlužník):", true,
                            TRole::Fixed, TInk::Black);
    ESubTotal = AddResultEdit(g, R::ESubTotal, {159, 158, 155, 21}, 14, TRole::Output);
    ESubTotal->hide();
}

void TFormMain::CreateGroup2() {
    QGroupBox *g = Group2 = AddGroup("Group2", "Rozklad mzdy", {14, 201, 710, 144}, 1);
    using E = TEdge;
    using R = TResultField;
    Label5 = AddLabel(g, "Label5", {111, 108, 34, 13}, "Zbývá:", E::Right);
    LabelNetEarnings = AddLabel(g, "LabelNetEarnings", {89, 27, 56, 13}, "Čistá mzda:", E::Right);
    LOtherClaim = AddLabel(g, "LOtherClaim", {49, 81, 96, 13}, "Zabavitelné ostatní:", E::Right);
    LPriorityClaim =
        AddLabel(g, "LPriorityClaim", {31, 54, 114, 13}, "Zabavitelné přednostní:", E::Right);
    LTretRestOfSubsistence =
        AddLabel(g, "LTretRestOfSubsistence", {426, 106, 54, 13}, "Z toho 1/3:", E::Right);
    LRestOfSubsistence =
        AddLabel(g, "LRestOfSubsistence", {385, 25, 95, 13}, "Zbývá z čisté mzdy:", E::Right);
    LFullConfiscate =
        AddLabel(g, "LFullConfiscate", {375, 52, 105, 13}, "Plně zabavitelná část:", E::Right);
    LSubsistenceWithoutNCT =
        AddLabel(g, "LSubsistenceWithoutNCT", {394, 79, 86, 13}, "Mzda bez zakl. č.:", E::Right);
    for (QLabel *hidden :
         {LTretRestOfSubsistence, LRestOfSubsistence, LFullConfiscate, LSubsistenceWithoutNCT})
        hidden->hide();
    ENCFNetEarnings = AddResultEdit(g, R::ENCFNetEarnings, {160, 105, 155, 21}, 1, TRole::Output);
    ENetEarnings = AddNumberEdit(g, "ENetEarnings", {160, 24, 155, 21}, 0, TRole::Input);
    EPriorityClaim = AddResultEdit(g, R::EPriorityClaim, {160, 51, 155, 21}, 2, TRole::Output);
    ENoPriorotyClaim = AddResultEdit(g, R::ENoPriorotyClaim, {160, 78, 155, 21}, 3, TRole::Output);
    ESubsistenceWithoutNCT =
        AddResultEdit(g, R::ESubsistenceWithoutNCT, {495, 76, 155, 21}, 4, TRole::Output);
    ETretRestOfSubsistence =
        AddResultEdit(g, R::ETretRestOfSubsistence, {495, 103, 155, 21}, 5, TRole::Output);
    ERestOfSubsistence =
        AddResultEdit(g, R::ERestOfSubsistence, {495, 22, 155, 21}, 6, TRole::Output);
    EFullConfiscate = AddResultEdit(g, R::EFullConfiscate, {495, 49, 155, 21}, 7, TRole::Output);
    for (TDWNumberEdit *hidden :
         {ESubsistenceWithoutNCT, ETretRestOfSubsistence, ERestOfSubsistence, EFullConfiscate})
        hidden->hide();
}

void TFormMain::CreateGroupBox3() {
    QGroupBox *g = GroupBox3 = AddGroup("GroupBox3", "Srážky", {14, 359, 710, 140}, 2);
    using E = TEdge;
    using R = TResultField;
    Label6 = AddLabel(g, "Label6", {495, 25, 72, 13}, "Zbývá zaplatit:", E::Left);
    Label4 = AddLabel(g, "Label4", {327, 25, 31, 13}, "Srazit:", E::Left);
    Label3 = AddLabel(g, "Label3", {160, 25, 100, 13}, "Celkové pohledávky:", E::Left);
    Label8 = AddLabel(g, "Label8", {90, 47, 55, 13}, "Přednostní:", E::Right);
    Label9 = AddLabel(g, "Label9", {106, 74, 39, 13}, "Ostatní:", E::Right);
    Label10 = AddLabel(g, "Label10", {198, 101, 116, 13}, "Čistá mzda po srážkách:", E::Right);
    EPriorityClaimCover =
        AddResultEdit(g, R::EPriorityClaimCover, {327, 44, 155, 21}, 2, TRole::Output);
    ENoPriorityClaimRest =
        AddResultEdit(g, R::ENoPriorityClaimRest, {495, 71, 155, 21}, 3, TRole::Output);
    EPriorityClaimRest =
        AddResultEdit(g, R::EPriorityClaimRest, {495, 44, 155, 21}, 4, TRole::Output);
    ENoPriorityClaimCover =
        AddResultEdit(g, R::ENoPriorityClaimCover, {327, 71, 155, 21}, 5, TRole::Output);
    ENoPriorityClaimAmount =
        AddNumberEdit(g, "ENoPriorityClaimAmount", {159, 71, 155, 21}, 1, TRole::Input);
    EPriorityClaimAmount =
        AddNumberEdit(g, "EPriorityClaimAmount", {159, 44, 155, 21}, 0, TRole::Input);
    ENetEarningsTakeHome =
        AddResultEdit(g, R::ENetEarningsTakeHome, {327, 98, 155, 21}, 6, TRole::Output);
}

void TFormMain::CreateGroupBox1() {
    QGroupBox *g = GroupBox1 = AddGroup("GroupBox1", "Poznámky", {14, 513, 710, 70}, 3);
    const TInk blue = TInk::DeepBlue;
    // The window for a period writes its own note over these lines, so their texts are not laid
    // out for nothing there.
    const bool builtInNote = !FPeriod;
    Label14 = AddLabel(g, "Label14", {8, 22, 6, 13}, "*", TEdge::Left, blue);
    Label15 = AddLabel(g, "Label15", {19, 20, 619, 13},
                       builtInNote ? "Podle nařízení vlády 595/2006 Sb. § 1 odst. 1 se částka "
                                     "normativních nákladů na bydlení pro jednu osobu stanoví pro "
                                     "byt užívaný"
                                   : "",
                       TEdge::Left, blue);
    Label16 = AddLabel(
        g, "Label16", {19, 37, 318, 13},
        builtInNote ? "na základě nájemní smlouvy v obci od  50 000 do 99 999 obyvatel." : "",
        TEdge::Left, blue);
}

void TFormMain::BuildTabChain() {
    std::vector<QWidget *> chain;
    CollectInTabOrder(*this, chain);
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TFormMain::SetAccessibleNames() {
    // Qt names a field after the label whose buddy it is. The labels carry no mnemonic, so
    // becoming a buddy grabs no shortcut and changes nothing that the keyboard does.
    const std::pair<QLabel *, QWidget *> labelled[] = {
        {Label1, ESubsistence},
        {LabelDomicial, CBDomicial},
        {LabelTypeLiving, CBLiving},
        {LPersonInHome, CBPersonInHome},
        {LabelSpendingOnLiving, ESpendingOnLiving},
        {LabelSubTotal, ESubTotal},
        {LCountKids, ECountKids},
        {LCountPerson, ECountPerson},
        {LNCT, ENCT},
        {LabelNetEarnings, ENetEarnings},
        {LPriorityClaim, EPriorityClaim},
        {LOtherClaim, ENoPriorotyClaim},
        {Label5, ENCFNetEarnings},
        {LRestOfSubsistence, ERestOfSubsistence},
        {LFullConfiscate, EFullConfiscate},
        {LSubsistenceWithoutNCT, ESubsistenceWithoutNCT},
        {LTretRestOfSubsistence, ETretRestOfSubsistence},
        {Label10, ENetEarningsTakeHome},
    };
    for (const auto &[label, field] : labelled)
        label->setBuddy(field);

    // A share stands right of the check box or count whose amount it is, and has no label of
    // its own: it takes their text, told apart from it.
    const QString share = QStringLiteral(" částka");
    EDeptor->setAccessibleName(CHBDeptor->text() + share);
    EWife->setAccessibleName(CHBWife->text() + share);
    EKids->setAccessibleName(LCountKids->text() + share);
    EPerson->setAccessibleName(LCountPerson->text() + share);

    // In the grid of claims only the row and the column together say what a field holds.
    const std::pair<QLabel *, std::array<TDWNumberEdit *, 3>> rows[] = {
        {Label8, {EPriorityClaimAmount, EPriorityClaimCover, EPriorityClaimRest}},
        {Label9, {ENoPriorityClaimAmount, ENoPriorityClaimCover, ENoPriorityClaimRest}},
    };
    const std::array<QLabel *, 3> columns = {Label3, Label4, Label6};
    for (const auto &[row, fields] : rows)
        for (std::size_t column = 0; column < columns.size(); ++column)
            fields[column]->setAccessibleName(row->text() + u' ' + columns[column]->text());
}

void TFormMain::AttachEvents() {
    const TNotifyEvent pass = [this](QObject *sender) { Button1Click(sender); };
    for (TDWComboBox *combo : {CBDomicial, CBLiving, CBPersonInHome})
        combo->SetOnChange(pass);
    for (TDWNumberEdit *edit : {ESubsistence, ECountKids, ECountPerson}) {
        edit->SetOnChange(pass);
        edit->SetOnEnter(pass);
    }
    for (TDWCheckBox *check : {CHBDeptor, CHBWife}) {
        check->SetOnClick(pass);
        check->SetOnEnter(pass);
    }
    ENetEarnings->SetOnChange(pass);
    for (TDWNumberEdit *edit : {EPriorityClaimAmount, ENoPriorityClaimAmount}) {
        edit->SetOnChange(pass);
        edit->SetOnClick(pass);
        edit->SetOnEnter(pass);
    }
    SetOnCreate([this](QObject *sender) { FormCreate(sender); });
    if (!FPeriod)
        return;
    connect(CBWageMonth, &QComboBox::currentIndexChanged, this,
            [this] { ChooseWageDates(CBWageMonth); });
    connect(DEPaid, &QDateEdit::dateChanged, this, [this] { ChooseWageDates(DEPaid); });
    connect(BExplain, &QPushButton::clicked, this, &TFormMain::ShowExplanation);
    connect(BClaims, &QPushButton::clicked, this, &TFormMain::EditClaims);
    const auto passFrom = [this](QObject *sender) {
        return [this, sender] { Application().CallProtected([&] { Button1Click(sender); }); };
    };
    connect(SEExecutions, &QSpinBox::valueChanged, this, passFrom(SEExecutions));
    connect(CHBEmployerFee, &QCheckBox::toggled, this, passFrom(CHBEmployerFee));
    connect(CBFirst, &QComboBox::currentIndexChanged, this, passFrom(CBFirst));
}

namespace {
// Where a pass that only tells whether it runs shows its results: nowhere.
class TNoDisplay final : public TResultDisplay {
public:
    void Show(TResultField, Amount) override {}
};

// A field's text that is no number, refused in Czech.
class EFieldText final : public Exception {
public:
    using Exception::Exception;
};

std::string Quoted(std::u16string_view text) {
    return "„" + QString::fromStdU16String(std::u16string(text)).toStdString() + "“";
}

// The field's text read as the platform reads it; a text that is no number is refused with what
// `Refusal` says of it.
template <std::string (*Refusal)(std::string_view quoted)>
Amount ReadInCzech(std::u16string_view text) {
    try {
        return TextToAmount(text);
    } catch (const EConvertError &) {
        throw EFieldText(AsSentence(Refusal(Quoted(text))));
    }
}
// The engine judges each input on its own: a pass with this amount and every other input at zero
// raises what any pass with the amount raises for it.
void CheckAlone(const TPeriodRules &rules, Amount TPassInputs::*input, Amount amount) {
    TPassInputs alone;
    alone.*input = amount;
    TNoDisplay nowhere;
    RecalculateForPeriod(rules, alone, nowhere);
}
} // namespace

void TFormMain::KeepAmountsWithinTheEngine() {
    const std::pair<TDWNumberEdit *, Amount TPassInputs::*> amounts[] = {
        {ENetEarnings, &TPassInputs::NetEarnings},
        {EPriorityClaimAmount, &TPassInputs::PriorityClaimAmount},
        {ENoPriorityClaimAmount, &TPassInputs::NoPriorityClaimAmount},
    };
    for (TDWNumberEdit *field :
         {ENetEarnings, EPriorityClaimAmount, ENoPriorityClaimAmount, ESubsistence})
        field->SetAmountReader(ReadInCzech<NotAnAmountText>);
    for (TDWNumberEdit *field : {ECountKids, ECountPerson})
        field->SetAmountReader(ReadInCzech<NotACountText>);
    for (const auto &[field, input] : amounts)
        field->SetAmountCheck(
            [this, input](Amount amount) { CheckAlone(FPeriod->Rules, input, amount); });
}

void TFormMain::DescribePeriod() {
    if (FResolution.Wage)
        NameWageMonth(FResolution.Wage->Month);
    else
        setWindowTitle(QString::fromUtf8(ProgramTitle) + QStringLiteral(" - ") +
                       QString::fromStdString(PeriodCaption(*FPeriod)));
    // Each fixed combo box holds the one choice that the period's housing figure is for.
    const THousingChoice choice = HousingChoice(*FPeriod);
    const std::pair<TDWComboBox *, const std::string *> combos[] = {
        {CBDomicial, &choice.Domicial},
        {CBLiving, &choice.Living},
        {CBPersonInHome, &choice.PersonInHome},
    };
    for (const auto &[combo, text] : combos) {
        // A new period's description is no input of the pass.
        const QSignalBlocker quiet(combo);
        combo->clear();
        combo->addItem(QString::fromStdString(*text));
        combo->setToolTip(QString::fromStdString(*text));
    }
    SetNote(NoteParagraphs(*FPeriod, CHBWife->text().toStdString()));
    FitHousingComboBoxes();
}

void TFormMain::SetNote(const std::vector<std::string> &paragraphs) {
    // The note's lines start at Label15's left edge and keep the margin of the asterisk on the
    // right. Paragraphs that would need more than three lines run on in one.
    constexpr int MaxLines = 3;
    const int width = GroupBox1->width() - Label15->x() - Label14->x();
    std::vector<TTextLine> lines = WrappedLines(*Label15, paragraphs, width);
    if (lines.size() > MaxLines) {
        std::string whole;
        for (const std::string &paragraph : paragraphs)
            whole += (whole.empty() ? "" : " ") + paragraph;
        lines = WrappedLines(*Label15, {whole}, width);
    }
    const int lineStep = Label16->y() - Label15->y();
    if (lines.size() > 2 && !Label17)
        Label17 =
            AddLabel(GroupBox1, "Label17", {Label16->x(), Label16->y() + lineStep, 0, LabelHeight},
                     "", TEdge::Left, TInk::DeepBlue);
    QLabel *const noteLines[] = {Label15, Label16, Label17};
    for (std::size_t i = 0; i < std::size(noteLines); ++i) {
        if (!noteLines[i])
            continue;
        // Every line of the note has the font of Label15, by which it was measured.
        const TTextLine line = i < lines.size() ? lines[i] : TTextLine{QString(), 0};
        noteLines[i]->setText(line.Text);
        noteLines[i]->resize(line.Width, LabelHeight);
    }
}

void TFormMain::FormCreate(QObject *) {
    if (FPeriod) {
        PreparePeriod(FPeriod->Rules, FDisplay);
        return;
    }
    FCalculate = std::make_unique<TCalculate>();
    PrepareEngine(*FCalculate, FDisplay);
}

void TFormMain::Button1Click(QObject *Sender) {
    emit PassStarting(Sender);
    if (FPeriod && !FClaims->empty())
        EEmployerFee->SetValue(HalerToAmount(
            RecalculateWithClaims(FPeriod->Rules, ReadPassInputs(), *FClaims, FDisplay)
                .EmployerFee));
    else if (FPeriod)
        EEmployerFee->SetValue(HalerToAmount(
            RecalculateForPeriod(FPeriod->Rules, ReadPassInputs(), FDisplay).EmployerFee));
    else
        Recalculate(*FCalculate, ReadPassInputs(), FDisplay);
    emit PassFinished(Sender);
}

namespace {
int32_t CountOf(const TDWNumberEdit &field) {
    const QString text = field.Text();
    return TextToCount(
        {reinterpret_cast<const char16_t *>(text.utf16()), static_cast<size_t>(text.size())});
}
} // namespace

TPassInputs TFormMain::ReadPassInputs() const {
    TPassInputs inputs;
    inputs.NetEarnings = ENetEarnings->Value();
    inputs.Domicial = CBDomicial->currentIndex();
    inputs.Living = CBLiving->currentIndex();
    inputs.PersonInHome = CBPersonInHome->currentIndex();
    inputs.Deptor = CHBDeptor->isChecked();
    inputs.Wife = CHBWife->isChecked();
    inputs.Kids = CountOf(*ECountKids);
    inputs.Person = CountOf(*ECountPerson);
    inputs.NoPriorityClaimAmount = ENoPriorityClaimAmount->Value();
    inputs.PriorityClaimAmount = EPriorityClaimAmount->Value();
    if (FPeriod) {
        inputs.Executions = SEExecutions->value();
        inputs.EmployerFeeCharged = CHBEmployerFee->isChecked();
        inputs.First = CBFirst->currentIndex() == 1 ? TFirstInLine::Priority : TFirstInLine::Other;
    }
    return inputs;
}

TDWNumberEdit *TFormMain::ResultField(TResultField field) const {
    return this->*ResultFieldEntry(field).Member;
}

void TFormMain::ShowResult(TResultField field, Amount value) {
    ResultField(field)->SetValue(value);
}

void TFormMain::NameWageMonth(std::chrono::year_month month) {
    setWindowTitle(QString::fromUtf8(ProgramTitle) + QStringLiteral(" - mzda za ") +
                   QString::fromStdString(CzechMonthText(month)) + QStringLiteral(" - ") +
                   QString::fromStdString(PeriodCaption(*FPeriod)));
}

void TFormMain::ChooseWageMonth() {
    const std::chrono::year_month_day today = LocalToday();
    TWageMonthDialog dialog(TLawTable::BuiltIn(), today.year() / today.month(), this);
    const int result = dialog.exec();
    // As after the error box: where no window manager gives the activation back, the window
    // takes it, with the focus where it was.
    activateWindow();
    if (result != QDialog::Accepted)
        return;
    const std::chrono::year_month month = dialog.Month();
    emit WageMonthChosen(
        QDate(static_cast<int>(month.year()), static_cast<int>(unsigned(month.month())), 1));
}

void TFormMain::contextMenuEvent(QContextMenuEvent *event) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("WindowMenu"));
    menu.setAccessibleName(QStringLiteral("Nabídka okna"));
    QAction *choose = menu.addAction(QString::fromUtf8(WageMonthItem));
    choose->setObjectName(QStringLiteral("ActionWageMonth"));
    if (menu.exec(event->globalPos()) == choose)
        ChooseWageMonth();
}

namespace {

// The band of the choice of the law above the groups, and what the window for a period adds to
// Srážky: the row of the payer's fee and the row of the law's inputs.
constexpr int LawGroupHeight = 104;
constexpr int GroupGap = 18;
constexpr int LawBand = LawGroupHeight + GroupGap;
constexpr int RowStep = 27;
constexpr int GroupBox3Growth = 2 * RowStep;
// The right edge of the first column of labels, and where the fields beside them begin.
constexpr int LabelColumnEdge = 145;
constexpr int FieldColumn = 159;
// The housing combo boxes grow to the right no further than this, so that the asterisks beside
// them stay clear of the labels of the dependants.
constexpr int HousingComboEnd = 366;
// The components of the right half of Parametry begin at or after this, and may move right into
// the group's margin by at most RightHalfRoom.
constexpr int RightHalf = 360;
constexpr int RightHalfRoom = 52;

constexpr QRgb WarningRed = qRgb(170, 0, 0);

QDate AsQDate(std::chrono::year_month_day day) {
    return QDate(static_cast<int>(day.year()), static_cast<int>(unsigned(day.month())),
                 static_cast<int>(unsigned(day.day())));
}

std::chrono::year_month_day FromQDate(QDate date) {
    return std::chrono::year{date.year()} / static_cast<unsigned>(date.month()) /
           static_cast<unsigned>(date.day());
}

// A label with a mnemonic for the control beside it, whose right edge stands at `rightEdge`.
QLabel *AddBuddyLabel(QWidget *parent, const char *name, int rightEdge, int top, const char *text,
                      QWidget *buddy) {
    auto *label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setBuddy(buddy);
    SetColour(*label, QPalette::WindowText, Black);
    label->adjustSize();
    label->move(rightEdge - label->width(), top);
    return label;
}

// A control of the window for a period: in the tab order at `tabOrder`, named for screen
// readers, passed over by Enter, whose cycle stays that of the calculation's own fields.
template <typename TWidget>
TWidget *AddLawControl(TWidget *widget, const char *name, QRect bounds, int tabOrder,
                       const char *accessibleName) {
    Place(widget, name, bounds);
    SetTabOrder(*widget, tabOrder);
    widget->setAccessibleName(QString::fromUtf8(accessibleName));
    widget->setFocusPolicy(Qt::StrongFocus);
    PassOverOnNextControl(*widget);
    return widget;
}

} // namespace

void TFormMain::ExtendForPeriod() {
    for (QGroupBox *group : {Group1, Group2, GroupBox3, GroupBox1})
        group->move(group->x(), group->y() + LawBand);
    GroupBox1->move(GroupBox1->x(), GroupBox1->y() + GroupBox3Growth);
    ExtendGroupBox3();
    CreateGroupLaw();
    const int growth = LawBand + GroupBox3Growth;
    Panel1->resize(Panel1->width(), Panel1->height() + growth);
    Panel3->resize(Panel3->width(), Panel3->height() + growth);
    setFixedSize(width(), height() + growth);
}

TWindowFit FitWindow(QSize content, QSize available, int frameHeight, int scrollBarWidth) {
    if (content.height() + frameHeight <= available.height())
        return {content, false};
    return {{content.width() + scrollBarWidth,
             std::max(available.height() - frameHeight, MinimumScrolledHeight)},
            true};
}

void TFormMain::showEvent(QShowEvent *event) {
    if (FPeriod && !FFitted && !event->spontaneous()) {
        FFitted = true;
        FitToScreen();
        connect(windowHandle(), &QWindow::screenChanged, this, [this] { FitToScreen(); });
    }
    TForm::showEvent(event);
}

void TFormMain::FitToScreen() {
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    // Until a window manager has framed the window, its frame is not known: room is left for
    // the tallest common title bar with its borders.
    constexpr int UnknownFrameHeight = 40;
    const int frameHeight =
        frame.top() + frame.bottom() > 0 ? frame.top() + frame.bottom() : UnknownFrameHeight;
    const TWindowFit fit =
        FitWindow(Panel1->size(), screen()->availableGeometry().size(), frameHeight,
                  style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
    SetScrolling(fit.Scrolls);
    setFixedSize(fit.Size);
    if (!ScrollPanel)
        return;
    ScrollPanel->setGeometry(rect());
    if (QWidget *focused = focusWidget())
        ScrollPanel->ensureWidgetVisible(focused);
}

void TFormMain::SetScrolling(bool scrolls) {
    if (scrolls == (ScrollPanel != nullptr))
        return;
    // A widget that changes its parent is hidden on the way. The focus waits in the window
    // meanwhile, and comes back as after the window was left and activated again: no control's
    // exit or entry runs.
    QWidget *const focused = focusWidget();
    if (focused)
        setFocus(Qt::ActiveWindowFocusReason);
    if (scrolls) {
        ScrollPanel = new QScrollArea(this);
        ScrollPanel->setObjectName(QStringLiteral("ScrollPanel"));
        ScrollPanel->setFrameShape(QFrame::NoFrame);
        // Tab goes through the controls alone, as in the window that does not scroll.
        ScrollPanel->setFocusPolicy(Qt::NoFocus);
        ScrollPanel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        ScrollPanel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        ScrollPanel->setWidget(Panel1);
        // The tab chain is built through the containers that hold Panel1.
        SetTabOrder(*ScrollPanel, 0);
        SetTabOrder(*ScrollPanel->viewport(), 0);
        // The control that takes the focus by Tab, Enter or a mnemonic comes into view. One
        // clicked stays where it is: moved away under the pointer, it would miss the release.
        connect(qApp, &QApplication::focusChanged, ScrollPanel, [this](QWidget *, QWidget *now) {
            if (now && Panel1->isAncestorOf(now) && QGuiApplication::mouseButtons() == Qt::NoButton)
                ScrollPanel->ensureWidgetVisible(now);
        });
        ScrollPanel->show();
    } else {
        ScrollPanel->takeWidget();
        Panel1->setParent(this);
        Panel1->setAutoFillBackground(false);
        Panel1->move(0, 0);
        Panel1->show();
        delete std::exchange(ScrollPanel, nullptr);
    }
    BuildTabChain();
    if (focused)
        focused->setFocus(Qt::ActiveWindowFocusReason);
}

QRect TFormMain::CentringArea() const {
    // A window that fills its screen's height is centred in the screen's free area: on the whole
    // screen, it would reach under a panel.
    return ScrollPanel ? screen()->availableGeometry() : TForm::CentringArea();
}

void TFormMain::CreateGroupLaw() {
    QGroupBox *g = GroupLaw = AddGroup("GroupLaw", "Předpisy", {14, 13, 710, LawGroupHeight}, -1);
    const std::chrono::year_month_day today = LocalToday();
    const std::chrono::year_month_day first = TLawTable::BuiltIn().Periods().front().From;
    FNewestWageMonth = (today.year() + std::chrono::years{1}) / std::chrono::December;

    CBWageMonth = AddLawControl(new QComboBox(g), "CBWageMonth", {FieldColumn, 19, 155, 21}, 0,
                                "Mzda za měsíc");
    for (std::chrono::year_month month = FNewestWageMonth; month >= first.year() / first.month();
         month -= std::chrono::months{1})
        CBWageMonth->addItem(QString::fromStdString(CzechMonthText(month)));
    CBWageMonth->setAccessibleDescription(QStringLiteral("Měsíc, za který mzda náleží."));
    LWageMonth = AddBuddyLabel(g, "LWageMonth", LabelColumnEdge, 22, "&Mzda za:", CBWageMonth);

    DEPaid = AddLawControl(new QDateEdit(g), "DEPaid", {410, 19, 110, 21}, 1, "Vyplaceno dne");
    DEPaid->setLocale(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    DEPaid->setDisplayFormat(QStringLiteral("d. M. yyyy"));
    DEPaid->setCalendarPopup(true);
    DEPaid->setDateRange(AsQDate(first), QDate(static_cast<int>(today.year()) + 2, 12, 31));
    // A typed date counts once it is complete: at Enter or on leaving the field.
    DEPaid->setKeyboardTracking(false);
    DEPaid->setAccessibleDescription(QStringLiteral("Den, kdy plátce mzdu vyplácí."));
    LPaid = AddBuddyLabel(g, "LPaid", 400, 22, "V&yplaceno:", DEPaid);

    BExplain = AddLawControl(new QPushButton(QStringLiteral("&Vysvětlení výpočtu…"), g), "BExplain",
                             {540, 18, 162, 23}, 2, "Vysvětlení výpočtu");

    LPeriodChoice = Place(new QLabel(g), "LPeriodChoice", {8, 46, 694, 26});
    LBeyondChecked = Place(new QLabel(g), "LBeyondChecked", {8, 74, 694, 26});
    for (QLabel *label : {LPeriodChoice, LBeyondChecked}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    SetColour(*LBeyondChecked, QPalette::WindowText, WarningRed);
}

void TFormMain::ExtendGroupBox3() {
    QGroupBox *g = GroupBox3;
    g->resize(g->width(), g->height() + GroupBox3Growth);
    // The payer's fee takes the row under the claims, in the column of what is withheld; the
    // take-home pay follows it.
    for (QWidget *takeHome : std::initializer_list<QWidget *>{Label10, ENetEarningsTakeHome})
        takeHome->move(takeHome->x(), takeHome->y() + RowStep);
    const int feeRow = ENoPriorityClaimCover->y() + RowStep;
    EEmployerFee = AddNumberEdit(g, "EEmployerFee", {327, feeRow, 155, 21}, 7, TRole::Output);
    LEmployerFee = AddLabel(g, "LEmployerFee", {0, feeRow + 3, LabelColumnEdge, LabelHeight},
                            "Poplatek plátce mzdy:", TEdge::Right);
    LEmployerFee->setBuddy(EEmployerFee);
    // The list of claims opens from the corner left of the two totals that it fills. Tab reaches
    // it after them, so that the fields keep the order of the window without options.
    BClaims = AddLawControl(new QPushButton(QStringLiteral("Po&hledávky…"), g), "BClaims",
                            {8, 19, LabelColumnEdge - 8, 23}, 1, "Pohledávky");
    BClaims->setAccessibleDescription(
        QStringLiteral("Seznam pohledávek, které nahradí obě celkové částky."));
    FTotalsPalette = EPriorityClaimAmount->palette();

    const int inputRow = ENetEarningsTakeHome->y() + RowStep;
    SEExecutions = AddLawControl(new QSpinBox(g), "SEExecutions", {FieldColumn, inputRow, 60, 21},
                                 8, "Počet exekucí");
    SEExecutions->setRange(1, MaxExecutionCount);
    SEExecutions->setAlignment(Qt::AlignRight);
    SEExecutions->setToolTip(QStringLiteral(
        "Při čtyřech a více exekucích srážejí ostatní pohledávky i z druhé třetiny (o.s.ř. § 279 "
        "ve znění zákona č. 252/2024 Sb.)."));
    LExecutions = AddBuddyLabel(g, "LExecutions", LabelColumnEdge, inputRow + 3,
                                "Počet e&xekucí:", SEExecutions);

    CHBEmployerFee = AddLawControl(new QCheckBox(QStringLiteral("Plátce si účtuje &poplatek"), g),
                                   "CHBEmployerFee", {235, inputRow + 2, 170, 17}, 9,
                                   "Plátce si účtuje poplatek");
    CHBEmployerFee->resize(CHBEmployerFee->sizeHint().width(), CHBEmployerFee->height());
    CHBEmployerFee->setChecked(true);
    SetColour(*CHBEmployerFee, QPalette::WindowText, Black);
    CHBEmployerFee->setToolTip(QStringLiteral(
        "Nezaškrtněte, kde plátce poplatek nesráží: v insolvenci a u exekučního příkazu vydaného "
        "před 1. 1. 2022."));

    CBFirst = AddLawControl(new QComboBox(g), "CBFirst", {495, inputRow, 155, 21}, 10,
                            "Dříve doručeno nařízení pro");
    CBFirst->addItems(
        {QStringLiteral("ostatní pohledávky"), QStringLiteral("přednostní pohledávky")});
    CBFirst->setToolTip(QStringLiteral(
        "V první třetině se pohledávky uspokojují podle dne, kdy bylo nařízení doručeno plátci "
        "mzdy (o.s.ř. § 280 odst. 1 a 3)."));
    LFirst = AddBuddyLabel(g, "LFirst", 480, inputRow + 3, "&Dříve doručeno pro:", CBFirst);
    // The label and its combo box follow the check box, however wide the font makes it; the combo
    // box ends with the fields above it where its texts leave room, and never past the group.
    constexpr int Gap = 12;
    LFirst->move(std::max(LFirst->x(), CHBEmployerFee->geometry().right() + Gap), LFirst->y());
    const int comboLeft = std::max(CBFirst->x(), LFirst->geometry().right() + 6);
    const int comboRight = std::clamp(comboLeft + CBFirst->sizeHint().width(),
                                      CBFirst->geometry().right() + 1, g->width() - 8);
    CBFirst->setGeometry(comboLeft, inputRow, comboRight - comboLeft, CBFirst->height());
}

void TFormMain::FitHousingComboBoxes() {
    int needed = 0;
    for (TDWComboBox *combo : {CBDomicial, CBLiving, CBPersonInHome}) {
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        needed = std::max(needed, combo->sizeHint().width());
    }
    // Where the texts need it, the right half of Parametry moves into the group's margin.
    const int shift = std::clamp(FieldColumn + needed - HousingComboEnd, 0, RightHalfRoom);
    if (shift > FRightHalfShift) {
        for (QObject *child : Group1->children())
            if (auto *widget = qobject_cast<QWidget *>(child); widget && widget->x() >= RightHalf)
                widget->move(widget->x() + shift - FRightHalfShift, widget->y());
        FRightHalfShift = shift;
    }
    const int width = std::min(std::max(needed, CBDomicial->width()),
                               HousingComboEnd + FRightHalfShift - FieldColumn);
    for (TDWComboBox *combo : {CBDomicial, CBLiving, CBPersonInHome})
        combo->resize(width, combo->height());
    for (QLabel *asterisk : {Label7, Label11, Label12})
        asterisk->move(FieldColumn + width + 4, asterisk->y());
}

void TFormMain::SetLaw(const TPeriodResolution &resolution) {
    FPeriod = *resolution.Period;
    FResolution = resolution;
    FResolution.Period = &*FPeriod;
    DescribePeriod();
    ShowLawChoice();
}

void TFormMain::ShowLawChoice() {
    using namespace std::chrono;
    const QSignalBlocker quietMonth(CBWageMonth);
    const QSignalBlocker quietPaid(DEPaid);
    // A period chosen by a day offers the wage of the month before it, paid on that day.
    const year_month_day paid = FResolution.Wage ? FResolution.Wage->Paid : FResolution.DecidingDay;
    const year_month month =
        FResolution.Wage ? FResolution.Wage->Month : paid.year() / paid.month() - months{1};
    CBWageMonth->setCurrentIndex(std::clamp(static_cast<int>((FNewestWageMonth - month).count()), 0,
                                            CBWageMonth->count() - 1));
    DEPaid->setDate(AsQDate(paid));
    LPeriodChoice->setText(QString::fromStdString(PeriodChoiceText(FResolution)));
    const std::string warning = BeyondCheckedText(TLawTable::BuiltIn(), FResolution);
    LBeyondChecked->setText(QString::fromStdString(warning));
    LBeyondChecked->setVisible(!warning.empty());
}

void TFormMain::ChooseWageDates(QObject *sender) {
    using namespace std::chrono;
    const year_month month = FNewestWageMonth - months{CBWageMonth->currentIndex()};
    if (sender == CBWageMonth) {
        // The payout moves with the month: the same day of the month after it.
        const year_month after = month + months{1};
        const QDate start(static_cast<int>(after.year()), static_cast<int>(unsigned(after.month())),
                          1);
        const QSignalBlocker quiet(DEPaid);
        DEPaid->setDate(start.addDays(std::min(DEPaid->date().day(), start.daysInMonth()) - 1));
    }
    const TWageDates wage{month, FromQDate(DEPaid->date()), true};
    Application().CallProtected([&] {
        TPeriodResolution resolution;
        try {
            resolution = TLawTable::BuiltIn().ForWage(wage);
        } catch (const ELawPeriod &) {
            // The fields show the law that the window still computes with.
            ShowLawChoice();
            throw;
        }
        SetLaw(resolution);
        Button1Click(sender);
    });
}

std::string TFormMain::ExplanationText() const {
    TGarnishmentInputs inputs = GarnishmentInputsOf(ReadPassInputs());
    if (!FClaims->empty()) {
        // The claims take the place of the totals and of their order, which the explanation of
        // the wage's parts would otherwise name.
        inputs.PriorityClaims = inputs.OtherClaims = 0;
        inputs.First = TFirstInLine::Other;
        return ExplainClaimsText(TLawTable::BuiltIn(), FResolution, inputs, *FClaims,
                                 DivideAmongClaims(FPeriod->Rules, inputs, *FClaims));
    }
    return ExplainText(TLawTable::BuiltIn(), FResolution, inputs,
                       CalculateGarnishment(FPeriod->Rules, inputs));
}

void TFormMain::ShowExplanation() {
    Application().CallProtected([this] {
        const QString text = QString::fromStdString(ExplanationText());
        TExplanationDialog dialog(text.section(u'\n', 0, 0), text, this);
        dialog.exec();
        activateWindow();
    });
}

TClaimsResult TFormMain::DivideForWindow(const std::vector<TClaim> &claims) const {
    TPassInputs inputs = ReadPassInputs();
    if (!claims.empty()) {
        const TClaimTotals totals = ClaimTotalsOf(claims);
        inputs.PriorityClaimAmount = HalerToAmount(totals.Priority);
        inputs.NoPriorityClaimAmount = HalerToAmount(totals.Other);
    }
    TNoDisplay nowhere;
    return RecalculateWithClaims(FPeriod->Rules, inputs, claims, nowhere);
}

void TFormMain::SetClaims(const std::vector<TClaim> &claims) {
    *FClaims = claims;
    const bool listed = !FClaims->empty();
    for (TDWNumberEdit *total : {EPriorityClaimAmount, ENoPriorityClaimAmount}) {
        total->setReadOnly(listed);
        total->setPalette(FTotalsPalette);
        if (listed) {
            SetColour(*total, QPalette::Base, PaleBlue);
            SetColour(*total, QPalette::Text, DeepBlue);
        }
    }
    // The claims' own days of delivery give their order.
    CBFirst->setEnabled(!listed);
    if (listed) {
        const TClaimTotals totals = ClaimTotalsOf(*FClaims);
        EPriorityClaimAmount->SetValue(HalerToAmount(totals.Priority));
        ENoPriorityClaimAmount->SetValue(HalerToAmount(totals.Other));
    }
    Button1Click(BClaims);
}

std::unique_ptr<TClaimsDialog> TFormMain::CreateClaimsDialog() {
    return std::make_unique<TClaimsDialog>(
        *FClaims, FromQDate(DEPaid->date()),
        [this](const std::vector<TClaim> &claims) { return DivideForWindow(claims); }, this);
}

void TFormMain::EditClaims() {
    const std::unique_ptr<TClaimsDialog> dialog = CreateClaimsDialog();
    const int result = dialog->exec();
    activateWindow();
    if (result != QDialog::Accepted)
        return;
    Application().CallProtected([&] { AcceptClaims(*dialog->Claims()); });
}

void TFormMain::AcceptClaims(const std::vector<TClaim> &claims) {
    if (!claims.empty()) {
        // The pass comes once, with the claims.
        const QSignalBlocker quiet(SEExecutions);
        SEExecutions->setValue(
            static_cast<int>(std::min(claims.size(), static_cast<std::size_t>(MaxExecutionCount))));
    }
    SetClaims(claims);
}

void TFormMain::TakeInputsOf(const TFormMain &before) {
    const std::pair<TDWNumberEdit * TFormMain::*, Amount TPassInputs::*> amounts[] = {
        {&TFormMain::ENetEarnings, &TPassInputs::NetEarnings},
        {&TFormMain::EPriorityClaimAmount, &TPassInputs::PriorityClaimAmount},
        {&TFormMain::ENoPriorityClaimAmount, &TPassInputs::NoPriorityClaimAmount},
    };
    Application().CallProtected([&] {
        for (const auto &[field, input] : amounts) {
            const Amount amount = (before.*field)->Value();
            try {
                CheckAlone(FPeriod->Rules, input, amount);
            } catch (const EGarnishmentInput &) {
                continue;
            }
            (this->*field)->SetValue(amount);
        }
        for (TDWNumberEdit *TFormMain::*count : {&TFormMain::ECountKids, &TFormMain::ECountPerson})
            (this->*count)->SetText((before.*count)->Text());
        CHBWife->setChecked(before.CHBWife->isChecked());
        if (before.FPeriod) {
            SEExecutions->setValue(before.SEExecutions->value());
            CHBEmployerFee->setChecked(before.CHBEmployerFee->isChecked());
            CBFirst->setCurrentIndex(before.CBFirst->currentIndex());
            if (!before.FClaims->empty()) {
                SetClaims(*before.FClaims);
                return;
            }
        }
        Button1Click(this);
    });
}
