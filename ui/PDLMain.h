// The main window: every component of the layout under its own name, the tab chain, the event
// bindings, and the window's two handlers.
#pragma once

#include "CheckBox.h"
#include "ComboBox.h"
#include "Form.h"
#include "LawTable.h"
#include "NumberEdit.h"
#include "PDLCalculate.h"
#include "Recalculation.h"

#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QSize>

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class TClaimsDialog;
struct TClaim;
struct TClaimsResult;

/// How the window for a period stands on a screen.
struct TWindowFit {
    /// The window's size, without its frame.
    QSize Size;
    /// Whether the window's content scrolls up and down in it.
    bool Scrolls = false;
};

/// The window for a period whose content is `content` on a screen whose free area is `available`,
/// the title and the borders adding `frameHeight`: the content as it is where it fits; else as
/// tall as the area leaves (never below MinimumScrolledHeight) and wider by `scrollBarWidth`, the
/// content scrolling.
TWindowFit FitWindow(QSize content, QSize available, int frameHeight, int scrollBarWidth);
/// The lowest window for a period that scrolls, however little room its screen leaves.
inline constexpr int MinimumScrolledHeight = 150;

class TFormMain : public TForm {
    Q_OBJECT

public:
    /// Creates the window with all its components and their stored settings, attaches the event
    /// bindings, then raises OnCreate.
    explicit TFormMain(QWidget *parent = nullptr);
    /// The same window computing with the values of a period of the law through the exact engine:
    /// its caption, the three fixed combo boxes and the note describe the period; all else is as
    /// with the built-in values.
    explicit TFormMain(const TLawPeriod &period, QWidget *parent = nullptr);
    ~TFormMain() override;

    /// The period whose values the window computes with; none for the built-in values.
    const std::optional<TLawPeriod> &Period() const { return FPeriod; }
    /// In the window for a period: how its period was chosen. A window made for a period alone
    /// has it as the period that contains its first day.
    const TPeriodResolution &Resolution() const { return FResolution; }
    /// In the window for a period: computes from now on with the period resolved, which the
    /// built-in table gave, and shows the choice in the caption, above the groups and in the
    /// combo boxes and note. Runs no pass.
    void SetLaw(const TPeriodResolution &resolution);
    /// In the window for a period: the explanation of the calculation for the window's inputs.
    /// Raises what a pass raises for inputs that the engine refuses.
    std::string ExplanationText() const;
    /// Shows the explanation in its dialog, modal, with printing and saving as PDF.
    void ShowExplanation();

    /// In the window for a period: the claims listed in place of the two totals; none where the
    /// totals are typed.
    const std::vector<TClaim> &Claims() const { return *FClaims; }
    /// In the window for a period: computes from now on with the claims, whose sums the two
    /// totals show read-only, and runs a pass; with none, the totals are typed again.
    void SetClaims(const std::vector<TClaim> &claims);
    /// In the window for a period, which takes the place of `before`: what was typed and chosen
    /// there, the wage, the dependants and the totals or the claims, and where `before` is for a
    /// period too, the law's inputs; then a pass. An amount that this window's engine refuses is
    /// not taken.
    void TakeInputsOf(const TFormMain &before);

    /// The dialog of the window's claims, dividing its wage among those of its table.
    std::unique_ptr<TClaimsDialog> CreateClaimsDialog();
    /// Shows the claims in their dialog, modal, and takes the claims that it closes with.
    void EditClaims();
    /// Takes the claims that the dialog closed with: they replace the window's, and unless there
    /// are none, Počet exekucí becomes their number, one execution a claim, as pradolin-calc
    /// counts them; then a pass.
    void AcceptClaims(const std::vector<TClaim> &claims);

    /// The creation handler, bound to OnCreate.
    void FormCreate(QObject *Sender);
    /// The recalculation pass, bound to the twenty input events of the table of bindings.
    void Button1Click(QObject *Sender);

    /// The number field that shows a result of the pass.
    TDWNumberEdit *ResultField(TResultField field) const;

    /// In the window for a period: names the month of the wage that chose the period in the
    /// caption, before the period: "… - mzda za prosinec 2026 - předpisy od 1. 1. 2026".
    void NameWageMonth(std::chrono::year_month month);
    /// Asks for the month of a wage, this month first, and emits WageMonthChosen where one is
    /// chosen. The window's own menu and, on Windows, its system menu run it.
    void ChooseWageMonth();

    QFrame *Panel1;
    QFrame *Panel3;
    /// Only in the window for a period on a screen too low for it: holds Panel1, scrolling.
    QScrollArea *ScrollPanel = nullptr;
    QGroupBox *Group1;
    QGroupBox *Group2;
    QGroupBox *GroupBox3;
    QGroupBox *GroupBox1;

    QLabel *LabelSpendingOnLiving;
    QLabel *LPersonInHome;
    QLabel *LabelTypeLiving;
    QLabel *LabelDomicial;
    QLabel *Label1;
    QLabel *LNCT;
    QLabel *LCountPerson;
    QLabel *LCountKids;
    QLabel *LabelSubTotal;
    QLabel *Label7;
    QLabel *Label11;
    QLabel *Label12;
    TDWNumberEdit *ESpendingOnLiving;
    TDWComboBox *CBPersonInHome;
    TDWComboBox *CBLiving;
    TDWComboBox *CBDomicial;
    TDWNumberEdit *ESubsistence;
    TDWNumberEdit *EPerson;
    TDWNumberEdit *ENCT;
    TDWNumberEdit *ECountPerson;
    TDWNumberEdit *EKids;
    TDWNumberEdit *ECountKids;
    TDWNumberEdit *EWife;
    TDWCheckBox *CHBWife;
    TDWNumberEdit *EDeptor;
    TDWCheckBox *CHBDeptor;
    TDWNumberEdit *ESubTotal;

    QLabel *Label5;
    QLabel *LabelNetEarnings;
    QLabel *LOtherClaim;
    QLabel *LPriorityClaim;
    QLabel *LTretRestOfSubsistence;
    QLabel *LRestOfSubsistence;
    QLabel *LFullConfiscate;
    QLabel *LSubsistenceWithoutNCT;
    TDWNumberEdit *ENCFNetEarnings;
    TDWNumberEdit *ENetEarnings;
    TDWNumberEdit *EPriorityClaim;
    TDWNumberEdit *ENoPriorotyClaim;
    TDWNumberEdit *ESubsistenceWithoutNCT;
    TDWNumberEdit *ETretRestOfSubsistence;
    TDWNumberEdit *ERestOfSubsistence;
    TDWNumberEdit *EFullConfiscate;

    QLabel *Label6;
    QLabel *Label4;
    QLabel *Label3;
    QLabel *Label8;
    QLabel *Label9;
    QLabel *Label10;
    TDWNumberEdit *EPriorityClaimCover;
    TDWNumberEdit *ENoPriorityClaimRest;
    TDWNumberEdit *EPriorityClaimRest;
    TDWNumberEdit *ENoPriorityClaimCover;
    TDWNumberEdit *ENoPriorityClaimAmount;
    TDWNumberEdit *EPriorityClaimAmount;
    TDWNumberEdit *ENetEarningsTakeHome;

    QLabel *Label14;
    QLabel *Label15;
    QLabel *Label16;
    /// The note's third line, only in the window for a period whose note needs it.
    QLabel *Label17 = nullptr;

    // Only in the window for a period: the choice of its law above the groups, the payer's fee
    // and the inputs that the law asks for in Srážky.
    QGroupBox *GroupLaw = nullptr;
    QLabel *LWageMonth = nullptr;
    QComboBox *CBWageMonth = nullptr;
    QLabel *LPaid = nullptr;
    QDateEdit *DEPaid = nullptr;
    QPushButton *BExplain = nullptr;
    QPushButton *BClaims = nullptr;
    QLabel *LPeriodChoice = nullptr;
    QLabel *LBeyondChecked = nullptr;
    QLabel *LEmployerFee = nullptr;
    TDWNumberEdit *EEmployerFee = nullptr;
    QLabel *LExecutions = nullptr;
    QSpinBox *SEExecutions = nullptr;
    QCheckBox *CHBEmployerFee = nullptr;
    QLabel *LFirst = nullptr;
    QComboBox *CBFirst = nullptr;

signals:
    /// Emitted as Button1Click begins, with the component whose event runs it.
    void PassStarting(QObject *sender);
    /// Emitted as Button1Click ends, after every result has been shown; not after a pass that an
    /// error cut short.
    void PassFinished(QObject *sender);
    /// Emitted where the user has chosen a wage month (its first day) for the window's law.
    void WageMonthChosen(QDate month);

protected:
    /// The menu of the window's own background: the choice of the law for a wage month.
    void contextMenuEvent(QContextMenuEvent *event) override;
    /// The window for a period takes the size that its screen leaves as it is first shown.
    void showEvent(QShowEvent *event) override;
    QRect CentringArea() const override;

private:
    TFormMain(QWidget *parent, std::optional<TLawPeriod> period);

    /// What a number field is for, which decides its state and colours.
    enum class TRole { Input, Output, Fixed, Editable };
    /// The edge that a label keeps whatever the width of its text.
    enum class TEdge { Left, Right };
    /// The colour of a component's text: black of its own, or the panel's deep blue.
    enum class TInk { Black, DeepBlue };

    QGroupBox *AddGroup(const char *name, const char *caption, QRect bounds, int tabOrder);
    QLabel *AddLabel(QWidget *parent, const char *name, QRect bounds, const char *text, TEdge edge,
                     TInk ink = TInk::Black);
    TDWNumberEdit *AddNumberEdit(QWidget *parent, const char *name, QRect bounds, int tabOrder,
                                 TRole role, uint16_t digits = 16, uint16_t decimals = 2,
                                 TNumberType numberType = ntReal);
    /// The number field of a result, with its name and format from the table of result fields.
    TDWNumberEdit *AddResultEdit(QWidget *parent, TResultField field, QRect bounds, int tabOrder,
                                 TRole role);
    TDWComboBox *AddComboBox(QWidget *parent, const char *name, QRect bounds, int tabOrder,
                             std::initializer_list<const char *> items, int itemIndex);
    TDWCheckBox *AddCheckBox(QWidget *parent, const char *name, QRect bounds, int tabOrder,
                             const char *text, bool checked, TRole role, TInk ink);

    void CreateGroup1();
    void CreateGroup2();
    void CreateGroupBox3();
    void CreateGroupBox1();
    /// The caption, the combo boxes' items and the note for the period.
    void DescribePeriod();
    /// The window for a period grows: the choice of the law above the groups, the fee and the
    /// law's inputs in Srážky, every housing text in full.
    void ExtendForPeriod();
    /// The window for a period as its screen leaves room for it: its size, Panel1 scrolling in
    /// ScrollPanel where the screen is too low and standing in the window itself where it is not.
    void FitToScreen();
    /// Puts Panel1 into ScrollPanel, or back into the window, keeping the focus where it is.
    void SetScrolling(bool scrolls);
    void CreateGroupLaw();
    void ExtendGroupBox3();
    /// The three housing combo boxes as wide as their texts, the asterisks beside them.
    void FitHousingComboBoxes();
    /// The wage's dates and the period chosen shown above the groups, without raising a pass.
    void ShowLawChoice();
    /// The month or payout date chosen above the groups: the law for that wage, and a pass.
    void ChooseWageDates(QObject *sender);
    /// The note's paragraphs, each from a new line, over the lines of the note.
    void SetNote(const std::vector<std::string> &paragraphs);
    /// Qt's focus chain in the order of the TabOrders: containers in theirs, depth first.
    void BuildTabChain();
    /// Names every field for assistive technologies from the window's own texts.
    void SetAccessibleNames();
    void AttachEvents();
    /// In the window for a period: each amount field commits only an amount that the period's
    /// pass takes, so that a refused one never becomes the field's Value; a text that is no
    /// number is refused in Czech.
    void KeepAmountsWithinTheEngine();

    /// What the pass reads from the window's inputs.
    TPassInputs ReadPassInputs() const;
    /// Sets the Value of the result field, which may run a nested pass.
    void ShowResult(TResultField field, Amount value);
    /// The division of the window's wage among the claims, the totals being theirs; raises what a
    /// pass with them raises.
    TClaimsResult DivideForWindow(const std::vector<TClaim> &claims) const;

    /// Where the pass hands its results: to ShowResult.
    class TFieldDisplay final : public TResultDisplay {
    public:
        explicit TFieldDisplay(TFormMain &form) : FForm(form) {}
        void Show(TResultField field, Amount value) override { FForm.ShowResult(field, value); }

    private:
        TFormMain &FForm;
    };

    /// The period of the law, set before the window's creation step; none for the built-in values.
    std::optional<TLawPeriod> FPeriod;
    /// How FPeriod was chosen; its Period is FPeriod's.
    TPeriodResolution FResolution;
    /// The newest month that CBWageMonth offers, its first item.
    std::chrono::year_month FNewestWageMonth{};
    /// How far FitHousingComboBoxes has moved the right half of Parametry.
    int FRightHalfShift = 0;
    /// Whether the window for a period has been fitted to its screen, which it follows from then
    /// on.
    bool FFitted = false;
    /// The one engine of the built-in values, from FormCreate to the end of the run; the exact
    /// engine of a period keeps no state.
    std::unique_ptr<TCalculate> FCalculate;
    /// The claims listed in the window for a period, in their table's order.
    std::unique_ptr<std::vector<TClaim>> FClaims;
    /// The two totals' colours while they are typed.
    QPalette FTotalsPalette;
    TFieldDisplay FDisplay{*this};
};
