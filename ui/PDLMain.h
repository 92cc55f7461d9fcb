// The main window: every component of the layout under its own name, the tab chain, the event
// bindings, and the window's two handlers.
#pragma once

#include "CheckBox.h"
#include "ComboBox.h"
#include "Form.h"
#include "NumberEdit.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>

class TFormMain : public TForm {
    Q_OBJECT

public:
    /// Creates the window with all its components and their stored settings, attaches the event
    /// bindings, then raises OnCreate.
    explicit TFormMain(QWidget *parent = nullptr);

    /// The creation handler, bound to OnCreate.
    void FormCreate(QObject *Sender);
    /// The recalculation pass, bound to the twenty input events of the table of bindings.
    void Button1Click(QObject *Sender);

    /// How many times a binding has run Button1Click since the window was created.
    int PassCount() const { return FPassCount; }

    QFrame *Panel1;
    QFrame *Panel3;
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

signals:
    /// Emitted by every binding of Button1Click just before it runs, with the component whose
    /// event it was.
    void PassStarting(QObject *sender);

protected:
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    /// What a number field is for, which decides its state and colours.
    enum class TRole { Input, Output, Fixed, Display };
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
    TDWComboBox *AddComboBox(QWidget *parent, const char *name, QRect bounds, int tabOrder,
                             std::initializer_list<const char *> items, int itemIndex);
    TDWCheckBox *AddCheckBox(QWidget *parent, const char *name, QRect bounds, int tabOrder,
                             const char *text, bool checked, TRole role, TInk ink);

    void CreateGroup1();
    void CreateGroup2();
    void CreateGroupBox3();
    void CreateGroupBox1();
    /// Qt's focus chain in the order of the TabOrders: containers in theirs, depth first.
    void BuildTabChain();
    void AttachEvents();

    /// Centres the window, frame included as far as it is known, on its screen.
    void CentreOnScreen();
    void KeepCentredUntilFramed();

    bool FShown = false;
    bool FCentring = false;
    QSize FCentredFrame;
    int FPassCount = 0;
};
