// The layout of the main window as tables: every label, number field, combo box and check box
// with its class, parent, place, text, colours, tab order, role and format, in stored order.
#pragma once

#include <QColor>

// qRgb fills in alpha 255, so this value is 0xffddedfd. QColor::rgb() also returns an opaque
// value, so the two compare equal directly. The group boxes, Panel3, labels and check boxes are
// all held to this one constant as their Window colour.
constexpr QRgb PaleBlue = qRgb(221, 237, 253);
constexpr QRgb DeepBlueRgb = qRgb(51, 48, 120);
constexpr QRgb BlackRgb = qRgb(0, 0, 0);

// The kind decides which widget class a row must cast to and which block of checks it runs
// through. The enumerators are unscoped so that rows can write them bare, which also makes Label
// or ComboBox names in any file that includes this header.
enum TKind { Label, NumberEdit, ComboBox, CheckBox };
// Symbolic colours that the test turns into real ones. An Ink of BlackInk means BlackRgb and any
// other Ink means DeepBlueRgb. Paper is read for number fields alone: PaleBluePaper means
// PaleBlue, and any other value means the application's own Base colour, so Inherited on a label
// is not compared.
enum TColour { Inherited, BlackInk, DeepBlueInk, PaleBluePaper, WindowPaper };
// The role fixes a control's state and focus. rInput is enabled and a tab stop. rOutput and
// rDisplay are enabled and take focus by click but not by Tab; of these two only rOutput must be
// read-only. rFixed is disabled. rLabel belongs to Label rows, and any other kind carrying it
// fails the test.
enum TRole { rLabel, rInput, rOutput, rFixed, rDisplay };

// Number format of a field, read for NumberEdit rows only; other rows leave it as {} and get
// zeros. Integer also decides the text that an input shows at the start: "0" when true, "0,00"
// when false.
struct TFormat {
    int Digits = 0, Decimals = 0;
    bool Integer = false;
};
// The format most number fields share, 16 digits with 2 decimals. The exceptions spell theirs out:
// ESubsistence has {4, 2, false} and the two count fields have {2, 0, true}.
constexpr TFormat Real16{16, 2, false};

// One component of the window. Rows are filled by position, so moving, adding or removing a field
// here means changing every row of the table with it.
struct TRow {
    // Must be unique among the window's components and plain ASCII: it is looked up through
    // fromLatin1, and the lookup gives nullptr when two components share a name. It also labels
    // the row in the test output.
    const char *Name;
    TKind Kind;
    // Names the group box that directly holds the component. Rows with the same parent must stand
    // in the order in which the window creates them, because that order is compared too.
    const char *Parent;
    // Pixels relative to the parent's top left corner. They are exact for controls. For a label
    // Top and Height are exact, Width has a tolerance, and either the left or the right edge is
    // pinned.
    int Left, Top, Width, Height;
    // Encoded as UTF-8. It is compared for labels, check boxes and the current item of combo
    // boxes; number fields leave it empty and it is not read for them.
    const char *Text;
    TColour Ink, Paper;
    // Counts from 0 within each parent, so Group1 and Group2 both have a 0. Labels carry -1, which
    // is not compared: the test demands that they have no TabOrder property at all.
    int TabOrder;
    TRole Role;
    // True for components that start out hidden. They still need correct geometry, although it may
    // reach outside the parent: ESubTotal ends at 158 + 21 = 179 in a box 170 high.
    bool Hidden;
    TFormat Format;
};

// Short names that keep the rows of the table narrow; they add no colours of their own.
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
