// The main window against its layout tables: every component's class, parent, stored order,
// geometry, text, colours, state, format and tab order; the window's attributes; the tab cycle;
// the first focus; and which events of which components reach Button1Click.
#include "GuiTest.h"
#include "LayoutTable.h"
#include "PDLMain.h"

#include <QApplication>
#include <QComboBox>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A panel or group box that holds other components. These are kept apart from the rows of the
// layout table because they are checked for frame, caption and background rather than for a role
// or a number format.
struct TContainer {
    const char *Name;
    const char *Parent;
    // Relative to the parent, as QWidget::geometry() reports it, not to the window. Group2 at y
    // 201 in Panel3 therefore lies at 202 in the window, since Panel3 itself starts at 1.
    QRect Bounds;
    const char *Caption; // nullptr for a panel
    int TabOrder;
};

// Containers that share a parent must stand in creation order, as this table feeds the order check
// as well. The four group boxes in Panel3 are the case where it matters.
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
int FontWidthTolerance(int width) {
    // The division is an integer one, so the extra pixels come in whole hundreds: a width of 94
    // allows 7, 119 allows 8 and 619 allows 13.
    return 7 + width / 100;
}

// Captions and item texts hold Czech letters, which fromLatin1 would turn into wrong characters.
// Component names are ASCII and go through fromLatin1 elsewhere.
QString Utf8(const char *text) {
    return QString::fromUtf8(text);
}

// Lists the direct children only, in the order QObject keeps them, which is the order of creation
// as long as no child is raised or lowered. Objects that are not widgets and widgets without a
// name are left out, so helpers of that sort do not disturb the comparison.
QStringList NamedChildren(const QWidget &parent) {
    QStringList names;
    for (const QObject *child : parent.children())
        if (child->isWidgetType() && !child->objectName().isEmpty())
            names << child->objectName();
    return names;
}

// The one component of the window with this name, or nullptr.
template <typename T = QWidget> T *Find(const TFormMain &form, const char *name) {
    // The search goes through all levels below the form but does not include the form itself. A
    // missing name, a name used twice and a component of another class than T all give nullptr, so
    // a caller's null check covers the three cases.
    const auto found = form.findChildren<T *>(QString::fromLatin1(name));
    return found.size() == 1 ? found.front() : nullptr;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. Each test builds its own TFormMain, so focus, values and handlers changed in one test
// cannot reach the next.
class TLayoutTest : public TGuiTest {
    Q_OBJECT

private slots:
    void WindowAttributes() {
        TFormMain form;
        QCOMPARE(form.objectName(), QStringLiteral("FormMain"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Tarnel software - Pradolin"));
        QCOMPARE(form.size(), QSize(742, 601));
        // Equal minimum and maximum sizes are what pin the window to 742 by 601.
        QCOMPARE(form.minimumSize(), QSize(742, 601));
        QCOMPARE(form.maximumSize(), QSize(742, 601));
        const Qt::WindowFlags flags = form.windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!form.windowIcon().isNull());
        // QFontInfo tells which family was really chosen, while form.font() tells only which was
        // asked for. The test thus fails on a machine where Tahoma is replaced by another font.
        QCOMPARE(QFontInfo(form.font()).family(), QStringLiteral("Tahoma"));
        QCOMPARE(form.font().pixelSize(), 11);
        // The window takes the button colour of the application palette as its background, not the
        // palette's usual window colour.
        QCOMPARE(form.palette().color(QPalette::Window),
                 QApplication::palette().color(QPalette::Button));
        QVERIFY(form.OnCreate());
    }

    void WindowOpensCentredAndKeepsItsSize() {
        TFormMain form;
        // The window must be shown first: windowHandle(), used below, is null until a native
        // window exists.
        QVERIFY(ShowActive(form));
        // This is the whole screen, not availableGeometry(), so a task bar does not shift the
        // expected centre.
        const QRect screen = form.screen()->geometry();
        // The window manager's frame as the window system has it, in the manager's own time.
        const auto frame = [&] { return form.windowHandle()->frameGeometry(); };
        // QRect::center() rounds to whole pixels, so a frame and a screen of odd and even widths
        // can differ by one although the window is centred. The macro keeps retrying while events
        // run, because the frame may settle only after the window is shown.
        QTRY_VERIFY2(qAbs(frame().center().x() - screen.center().x()) <= 1, "horizontally");
        QTRY_VERIFY2(qAbs(frame().center().y() - screen.center().y()) <= 1, "vertically");
        // The larger size must be cut back to the maximum, so the call leaves the window as it
        // was.
        form.resize(900, 700);
        QCOMPARE(form.size(), QSize(742, 601));
    }

    void ContainerTree_data() {
        // Rows carry only an index into the table, and the name serves as the tag. A failure
        // therefore names its container, and one row can be run alone by that tag.
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(Containers)); ++i)
            QTest::newRow(Containers[i].Name) << i;
    }

    void ContainerTree() {
        TFormMain form;
        QFETCH(int, index);
        const TContainer &c = ::Containers[index];
        QWidget *w = Find(form, c.Name);
        QVERIFY(w);
        QCOMPARE(NameOf(w->parentWidget()), QString::fromLatin1(c.Parent));
        QCOMPARE(w->geometry(), c.Bounds);
        QCOMPARE(w->property("TabOrder").toInt(), c.TabOrder);
        // isHidden() reports an explicit hide. isVisible() would be false for every child here,
        // because the form itself is never shown in this test.
        QVERIFY(!w->isHidden());
        QCOMPARE(w->focusPolicy(), Qt::NoFocus);
        // A caption marks a group box, whose checks end with the return; the rest of the function
        // is for the two panels.
        if (c.Caption) {
            auto *group = qobject_cast<QGroupBox *>(w);
            QVERIFY(group);
            QCOMPARE(group->title(), Utf8(c.Caption));
            QVERIFY(!group->isCheckable());
            QCOMPARE(group->palette().color(QPalette::Window).rgb(), PaleBlue);
            QCOMPARE(group->palette().color(QPalette::WindowText).rgb(), DeepBlueRgb);
            return;
        }
        auto *panel = qobject_cast<QFrame *>(w);
        QVERIFY(panel);
        QVERIFY(!qobject_cast<QGroupBox *>(w));
        // The conversion to std::string makes this a comparison of characters; two const char
        // pointers would be compared by address.
        if (c.Name == std::string("Panel1")) {
            QCOMPARE(panel->frameShape(), QFrame::Panel);
            QCOMPARE(panel->frameShadow(), QFrame::Raised);
            QCOMPARE(panel->lineWidth(), 1);
        } else {
            // Panel3 has no frame but must fill its own background, otherwise its PaleBlue would
            // stay in the palette and not be painted.
            QCOMPARE(panel->frameShape(), QFrame::NoFrame);
            QVERIFY(panel->autoFillBackground());
            QCOMPARE(panel->palette().color(QPalette::Window).rgb(), PaleBlue);
            QCOMPARE(panel->palette().color(QPalette::WindowText).rgb(), DeepBlueRgb);
        }
    }

    // Builds the expected list of child names for each parent from both tables and compares it
    // with the real one. The whole lists are compared, so a named child that no table mentions
    // fails as well as a missing or misplaced one.
    void ComponentsAreCreatedInTheStoredOrder() {
        TFormMain form;
        std::map<std::string, QStringList> expected;
        for (const TContainer &c : ::Containers)
            expected[c.Parent] << QString::fromLatin1(c.Name);
        // Appending after the containers cannot mix the two orders: rows have group boxes as
        // parents, whereas containers have the form or a panel.
        for (const TRow &r : Rows)
            expected[r.Parent] << QString::fromLatin1(r.Name);
        for (const auto &[parent, names] : expected) {
            // The form is not among its own descendants, so Find would return nullptr for it.
            QWidget *p = parent == "FormMain" ? &form : Find(form, parent.c_str());
            QVERIFY(p);
            QCOMPARE(NamedChildren(*p), names);
        }
    }

    void Components_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(Rows)); ++i)
            QTest::newRow(Rows[i].Name) << i;
    }

    // Checks one row of the layout table. What all kinds share comes first, then the switch checks
    // the class and its own properties. Labels return from inside the switch; the other kinds go
    // on to exact geometry, tab order and the focus rules of their role.
    void Components() {
        TFormMain form;
        QFETCH(int, index);
        const TRow &r = Rows[index];
        QWidget *w = Find(form, r.Name);
        QVERIFY2(w, "exactly one component of this name");
        QCOMPARE(NameOf(w->parentWidget()), QString::fromLatin1(r.Parent));
        QCOMPARE(w->isHidden(), r.Hidden);
        QCOMPARE(w->font().family(), form.font().family());
        QCOMPARE(w->font().pixelSize(), 11);
        const QPalette p = w->palette();

        switch (r.Kind) {
        case Label: {
            auto *l = qobject_cast<QLabel *>(w);
            QVERIFY(l);
            QCOMPARE(l->text(), Utf8(r.Text));
            QCOMPARE(l->y(), r.Top);
            QCOMPARE(l->height(), r.Height);
            // Label widths depend on the font, so the label is measured with its own metrics
            // before it is compared with the table.
            const QFontMetrics metrics = l->fontMetrics();
            QVERIFY2(l->width() >= metrics.horizontalAdvance(l->text()), "text clipped");
            // right() is the coordinate of the last inked column, counted from 0. Ink that ends at
            // column 93 needs a width of at least 94, hence the strict comparison.
            QVERIFY2(l->width() > metrics.boundingRect(l->text()).right(), "ink clipped");
            // Under Wine the width is not held to the table; the two clipping checks above and the
            // edge check below still apply.
            if (!RunsUnderWine())
                QVERIFY2(qAbs(l->width() - r.Width) <= FontWidthTolerance(r.Width),
                         qPrintable(QStringLiteral("width %1").arg(l->width())));
            // Decides which edge must match the table. LabelDomicial in Group1 ends at 104 + 41 =
            // 145, a listed edge, so its right end is checked and its left may move with the text
            // width. Label3 in GroupBox3 ends at 160 + 100 = 260, which is not listed, so its left
            // edge is checked.
            const auto edges = FixedLabelEdges.find(r.Parent);
            if (edges != FixedLabelEdges.end() && edges->second.count(r.Left + r.Width))
                QCOMPARE(l->x() + l->width(), r.Left + r.Width);
            else
                QCOMPARE(l->x(), r.Left);
            QCOMPARE(l->focusPolicy(), Qt::NoFocus);
            // The label lets its parent show through, yet its palette must still carry the
            // PaleBlue checked next.
            QVERIFY(!l->autoFillBackground());
            QCOMPARE(p.color(QPalette::Active, QPalette::Window).rgb(), PaleBlue);
            QCOMPARE(p.color(QPalette::Active, QPalette::WindowText).rgb(),
                     r.Ink == BlackInk ? BlackRgb : DeepBlueRgb);
            // An invalid QVariant means that the property does not exist, which differs from a
            // property holding -1.
            QVERIFY(!w->property("TabOrder").isValid());
            return;
        }
        case NumberEdit: {
            auto *e = qobject_cast<TDWNumberEdit *>(w);
            QVERIFY(e);
            // qobject_cast also accepts derived classes; comparing the class name pins the exact
            // one.
            QCOMPARE(e->metaObject()->className(), "TDWNumberEdit");
            QCOMPARE(e->Alignment(), taRightJustify);
            // QCOMPARE wants the same type on both sides, hence the conversions to int.
            QCOMPARE(int(e->Digits()), r.Format.Digits);
            QCOMPARE(int(e->Decimals()), r.Format.Decimals);
            QCOMPARE(e->NumberType(), r.Format.Integer ? ntInteger : ntReal);
            // Results and the subsistence minimum are filled by the start-up pass.
            if (r.Role == rInput) {
                QVERIFY(e->Value() == 0);
                QCOMPARE(e->Text(),
                         r.Format.Integer ? QStringLiteral("0") : QStringLiteral("0,00"));
            }
            QVERIFY(e->alignment() & Qt::AlignRight);
            // ESubsistence is the rDisplay field: Tab skips it like a result, but it can be
            // edited. Number fields with any role but rOutput must not be read-only.
            QCOMPARE(e->isReadOnly(), r.Role == rOutput);
            QCOMPARE(p.color(QPalette::Active, QPalette::Text).rgb(),
                     r.Ink == BlackInk ? BlackRgb : DeepBlueRgb);
            QCOMPARE(p.color(QPalette::Active, QPalette::Base).rgb(),
                     r.Paper == PaleBluePaper
                         ? PaleBlue
                         : QApplication::palette().color(QPalette::Base).rgb());
            break;
        }
        case ComboBox: {
            auto *c = qobject_cast<TDWComboBox *>(w);
            QVERIFY(c);
            QCOMPARE(c->metaObject()->className(), "TDWComboBox");
            QVERIFY(!c->isEditable());
            QCOMPARE(c->currentText(), Utf8(r.Text));
            // The combo boxes are disabled, so a lookup without a colour group would take the
            // Disabled colours. Naming Active compares the colours that were set for normal use.
            QCOMPARE(p.color(QPalette::Active, QPalette::Text).rgb(), BlackRgb);
            QCOMPARE(p.color(QPalette::Active, QPalette::Base),
                     QApplication::palette().color(QPalette::Base));
            break;
        }
        case CheckBox: {
            auto *c = qobject_cast<TDWCheckBox *>(w);
            QVERIFY(c);
            QCOMPARE(c->metaObject()->className(), "TDWCheckBox");
            QCOMPARE(c->text(), Utf8(r.Text));
            QCOMPARE(c->Alignment(), taLeftJustify);
            QVERIFY(!c->autoFillBackground());
            // CHBDeptor is disabled, so here too the Active group has to be named to get the set
            // colours.
            QCOMPARE(p.color(QPalette::Active, QPalette::Window).rgb(), PaleBlue);
            QCOMPARE(p.color(QPalette::Active, QPalette::WindowText).rgb(),
                     r.Ink == BlackInk ? BlackRgb : DeepBlueRgb);
            break;
        }
        }

        // Only controls get this far. Unlike labels they do not depend on the font, so all four
        // numbers must match exactly.
        QCOMPARE(w->geometry(), QRect(r.Left, r.Top, r.Width, r.Height));
        QCOMPARE(w->property("TabOrder").toInt(), r.TabOrder);
        // focusPolicy() is a set of bits: Qt::StrongFocus contains both the Tab and the click bit,
        // Qt::ClickFocus only the latter. Testing the bits singly lets an input have any policy
        // that includes Tab.
        const bool tabStop = w->focusPolicy() & Qt::TabFocus;
        const bool clickFocus = w->focusPolicy() & Qt::ClickFocus;
        switch (r.Role) {
        case rInput:
            QVERIFY(w->isEnabled());
            QVERIFY(tabStop);
            break;
        case rOutput:
        case rDisplay:
            QVERIFY(w->isEnabled());
            QVERIFY(!tabStop);
            QVERIFY2(clickFocus, "a click still focuses the field");
            break;
        case rFixed:
            QVERIFY(!w->isEnabled());
            QVERIFY(!tabStop);
            break;
        case rLabel:
            // Label rows have returned long before, so this is reached only when a row of another
            // kind is given the role rLabel.
            QFAIL("a label row reached the controls' checks");
        }
    }

    void ComboBoxItems_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("items");
        // Counted from 0, and it has to agree with the Text of the same combo box in the layout
        // table: index 2 of CBDomicial is "50 000 - 99 999 obyvatel".
        QTest::addColumn<int>("itemIndex");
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
        TFormMain form;
        QFETCH(QString, name);
        QFETCH(QStringList, items);
        QFETCH(int, itemIndex);
        auto *c = form.findChild<TDWComboBox *>(name);
        QVERIFY(c);
        // Collecting the texts into one list checks number, order and spelling of the items in a
        // single comparison.
        QStringList actual;
        for (int i = 0; i < c->count(); ++i)
            actual << c->itemText(i);
        QCOMPARE(actual, items);
        QCOMPARE(c->currentIndex(), itemIndex);
    }

    void CheckBoxStates() {
        TFormMain form;
        QVERIFY(!Find<TDWCheckBox>(form, "CHBWife")->isChecked());
        // checkState() also tells a partly checked box from a checked one, which isChecked() does
        // not.
        QCOMPARE(Find<TDWCheckBox>(form, "CHBDeptor")->checkState(), Qt::Checked);
    }

    // Ties each public member of the form to the component of that name, so that a pointer
    // assigned to the wrong widget, or left null, is found. A component added to the window needs
    // an entry here as well as in its table.
    void MembersAreTheNamedComponents() {
        TFormMain form;
        const std::map<std::string, QWidget *> members = {
            {"Panel1", form.Panel1},
            {"Panel3", form.Panel3},
            {"Group1", form.Group1},
            {"Group2", form.Group2},
            {"GroupBox3", form.GroupBox3},
            {"GroupBox1", form.GroupBox1},
            {"LabelSpendingOnLiving", form.LabelSpendingOnLiving},
            {"LPersonInHome", form.LPersonInHome},
            {"LabelTypeLiving", form.LabelTypeLiving},
            {"LabelDomicial", form.LabelDomicial},
            {"Label1", form.Label1},
            {"LNCT", form.LNCT},
            {"LCountPerson", form.LCountPerson},
            {"LCountKids", form.LCountKids},
            {"LabelSubTotal", form.LabelSubTotal},
            {"Label7", form.Label7},
            {"Label11", form.Label11},
            {"Label12", form.Label12},
            {"ESpendingOnLiving", form.ESpendingOnLiving},
            {"CBPersonInHome", form.CBPersonInHome},
            {"CBLiving", form.CBLiving},
            {"CBDomicial", form.CBDomicial},
            {"ESubsistence", form.ESubsistence},
            {"EPerson", form.EPerson},
            {"ENCT", form.ENCT},
            {"ECountPerson", form.ECountPerson},
            {"EKids", form.EKids},
            {"ECountKids", form.ECountKids},
            {"EWife", form.EWife},
            {"CHBWife", form.CHBWife},
            {"EDeptor", form.EDeptor},
            {"CHBDeptor", form.CHBDeptor},
            {"ESubTotal", form.ESubTotal},
            {"Label5", form.Label5},
            {"LabelNetEarnings", form.LabelNetEarnings},
            {"LOtherClaim", form.LOtherClaim},
            {"LPriorityClaim", form.LPriorityClaim},
            {"LTretRestOfSubsistence", form.LTretRestOfSubsistence},
            {"LRestOfSubsistence", form.LRestOfSubsistence},
            {"LFullConfiscate", form.LFullConfiscate},
            {"LSubsistenceWithoutNCT", form.LSubsistenceWithoutNCT},
            {"ENCFNetEarnings", form.ENCFNetEarnings},
            {"ENetEarnings", form.ENetEarnings},
            {"EPriorityClaim", form.EPriorityClaim},
            {"ENoPriorotyClaim", form.ENoPriorotyClaim},
            {"ESubsistenceWithoutNCT", form.ESubsistenceWithoutNCT},
            {"ETretRestOfSubsistence", form.ETretRestOfSubsistence},
            {"ERestOfSubsistence", form.ERestOfSubsistence},
            {"EFullConfiscate", form.EFullConfiscate},
            {"Label6", form.Label6},
            {"Label4", form.Label4},
            {"Label3", form.Label3},
            {"Label8", form.Label8},
            {"Label9", form.Label9},
            {"Label10", form.Label10},
            {"EPriorityClaimCover", form.EPriorityClaimCover},
            {"ENoPriorityClaimRest", form.ENoPriorityClaimRest},
            {"EPriorityClaimRest", form.EPriorityClaimRest},
            {"ENoPriorityClaimCover", form.ENoPriorityClaimCover},
            {"ENoPriorityClaimAmount", form.ENoPriorityClaimAmount},
            {"EPriorityClaimAmount", form.EPriorityClaimAmount},
            {"ENetEarningsTakeHome", form.ENetEarningsTakeHome},
            {"Label14", form.Label14},
            {"Label15", form.Label15},
            {"Label16", form.Label16},
        };
        // Six containers and 59 rows make 65 entries. A map keeps one entry per key, so a name
        // listed twice here makes it too short and fails this line.
        QCOMPARE(members.size(), std::size(Containers) + std::size(Rows));
        for (const auto &[N, Member] : members) {
            QVERIFY2(Member, N.c_str());
            QCOMPARE(Member->objectName(), QString::fromStdString(N));
        }
    }

    void NothingIsClippedAndEverythingLiesInItsParent() {
        TFormMain form;
        QVERIFY(ShowActive(form));
        for (QWidget *w : form.findChildren<QWidget *>()) {
            // Hidden components have to be skipped, because LabelSubTotal ends at 161 + 13 = 174
            // and Group1 is only 170 high.
            if (w->objectName().isEmpty() || w->isHidden())
                continue;
            const QWidget *p = w->parentWidget();
            // geometry() is given in the parent's coordinates, and rect() is the parent's own area
            // starting at 0, 0, so the two can be compared without mapping.
            QVERIFY2(p->rect().contains(w->geometry()), qPrintable(w->objectName()));
        }
    }

    void ScalesInProportion() {
        TFormMain form;
        // Registered once more with QT_SCALE_FACTOR=1.5: the logical layout stays the same and
        // the device pixels grow by the factor.
        bool set = false;
        const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&set);
        QVERIFY(ShowActive(form));
        QCOMPARE(form.devicePixelRatio(), set ? factor : 1.0);
        const QPixmap shot = form.grab();
        // The grabbed image is in device pixels. Dividing by the ratio and rounding gives back the
        // logical size even where 601 * 1.5 = 901.5 has no whole pixel.
        QCOMPARE(shot.deviceIndependentSize().toSize(), QSize(742, 601));
        // At a factor of 1.5 the image must be 742 * 1.5 = 1113 pixels wide.
        QCOMPARE(shot.width(), qRound(742 * form.devicePixelRatio()));
    }

    void FirstActivationFocusesCHBWife() {
        TFormMain form;
        // The spy has to exist before the window is shown, or the pass started by the first focus
        // would be missed.
        QSignalSpy passes(&form, &TFormMain::PassStarting);
        QVERIFY(ShowActive(form));
        QCOMPARE(QApplication::focusWidget(), form.CHBWife);
        QCOMPARE(passes.count(), 1);
        // The outer front() is the first recorded signal and the inner one is its first argument,
        // the component that started the pass.
        QCOMPARE(passes.front().front().value<QObject *>(), form.CHBWife);
    }

    void TabCycleBothWays_data() {
        QTest::addColumn<bool>("forward");
        QTest::newRow("Tab") << true;
        QTest::newRow("Shift+Tab") << false;
    }

    // Presses Tab or Shift+Tab six times and compares every stop, the starting one included. The
    // cycle follows the tab order inside a group and then goes on to the next group, passing over
    // disabled fields and results.
    void TabCycleBothWays() {
        TFormMain form;
        QFETCH(bool, forward);
        QVERIFY(ShowActive(form));
        QStringList cycle = {"CHBWife",      "ECountKids",           "ECountPerson",
                             "ENetEarnings", "EPriorityClaimAmount", "ENoPriorityClaimAmount"};
        // The first entry stays in place because both directions start at CHBWife. Backwards the
        // second stop becomes ENoPriorityClaimAmount and the sixth ECountKids.
        if (!forward)
            std::reverse(cycle.begin() + 1, cycle.end());
        // Closes the ring. It must come after the reversal, or the closing entry would be moved to
        // second place.
        cycle << "CHBWife";
        QStringList visited = {NameOf(QApplication::focusWidget())};
        for (int i = 1; i < cycle.size(); ++i) {
            // The key goes to whichever widget has the focus at that moment, so each step starts
            // from where the last one ended.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                            forward ? Qt::NoModifier : Qt::ShiftModifier);
            visited << NameOf(QApplication::focusWidget());
        }
        QCOMPARE(visited, cycle);
    }

    void NextControlRequestFollowsTheTabCycle() {
        TFormMain form;
        QVERIFY(ShowActive(form));
        QStringList visited;
        // Six calls lead round to CHBWife, and the seventh shows that the cycle starts again. The
        // starting component is not recorded, so the list begins with ECountKids.
        for (int i = 0; i < 7; ++i) {
            form.FocusNextControl();
            visited << NameOf(QApplication::focusWidget());
        }
        QCOMPARE(visited,
                 (QStringList{"ECountKids", "ECountPerson", "ENetEarnings", "EPriorityClaimAmount",
                              "ENoPriorityClaimAmount", "CHBWife", "ECountKids"}));
    }

    // Arrow keys move by tab order within the group and, unlike Tab, also stop at results. Right
    // goes from order 3 to 4, ECountKids. Left passes the disabled 2, 1 and 0, wraps round, passes
    // the hidden ESubTotal at 14 and ends at EDeptor, 13.
    void ArrowsOnCHBWifeStayInGroup1() {
        TFormMain form;
        QVERIFY(ShowActive(form));
        QTest::keyClick(form.CHBWife, Qt::Key_Right);
        QCOMPARE(NameOf(QApplication::focusWidget()), QStringLiteral("ECountKids"));
        // The first arrow has moved the focus away, so it is brought back before the other
        // direction is tried.
        form.CHBWife->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form.CHBWife, Qt::Key_Left);
        QCOMPARE(NameOf(QApplication::focusWidget()), QStringLiteral("EDeptor"));
    }

    void ExactlyTheTableOfBindingsIsAttached() {
        TFormMain form;
        using TEvents = std::set<std::string>;
        // Every event with a handler, by component. What is not listed must have none: no
        // component has OnExit, OnKeyPress or OnKeyDown, and labels and results do not appear.
        const std::map<std::string, TEvents> bound = {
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
        QSignalSpy passes(&form, &TFormMain::PassStarting);
        int bindings = 0;
        // Compares whether a handler is attached with the table above, then calls it directly,
        // which needs neither a shown window nor real input. A failed check inside the lambda ends
        // that call only; the loop goes on and the test still counts as failed.
        const auto check = [&](QWidget *w, const char *event, const auto &handler) {
            const auto component = bound.find(w->objectName().toStdString());
            const bool expected = component != bound.end() && component->second.count(event);
            QVERIFY2(bool(handler) == expected, qPrintable(w->objectName() + QStringLiteral(".") +
                                                           QString::fromLatin1(event)));
            // Only handlers of type TNotifyEvent are called with the component alone as argument.
            // For other types this branch is not compiled, and just their presence or absence is
            // checked.
            if constexpr (std::is_same_v<std::decay_t<decltype(handler)>, TNotifyEvent>) {
                if (handler) {
                    ++bindings;
                    const qsizetype before = passes.count();
                    handler(w);
                    // One call must start exactly one pass, and that pass must name the component
                    // that was handed in.
                    QCOMPARE(passes.count(), before + 1);
                    QCOMPARE(passes.back().front().value<QObject *>(), w);
                }
            }
        };
        for (QWidget *w : form.findChildren<QWidget *>()) {
            // The conditions are independent of each other, so one widget can be checked for its
            // change, click, focus and key events in turn.
            if (auto *e = qobject_cast<TCustomMemo *>(w)) {
                check(w, "OnChange", e->OnChange());
                check(w, "OnClick", e->OnClick());
            }
            if (auto *c = qobject_cast<TComboBox *>(w))
                check(w, "OnChange", c->OnChange());
            if (auto *c = qobject_cast<TCheckBox *>(w))
                check(w, "OnClick", c->OnClick());
            // dynamic_cast does not need the target to have Qt's meta-object, which qobject_cast
            // does.
            if (auto *c = dynamic_cast<TWinControl *>(w)) {
                check(w, "OnEnter", c->OnEnter());
                check(w, "OnExit", c->OnExit());
                check(w, "OnKeyPress", c->OnKeyPress());
                check(w, "OnKeyDown", c->OnKeyDown());
            }
        }
        // The sizes of the sets add up to 1+1+1+2+2+2+2+2+1+3+3 = 20. The loop starts from the
        // widgets, so this count is what catches a listed component that does not exist.
        QCOMPARE(bindings, 20);
    }

    void UserEventsReachButton1Click() {
        TFormMain form;
        QVERIFY(ShowActive(form));
        // Created after the window is shown, so the pass from the first focus is not in the lists
        // below.
        QSignalSpy passes(&form, &TFormMain::PassStarting);
        // Returns the senders recorded since the last call, in order, and empties the spy. Each
        // comparison below therefore sees the passes of its own step only, and leaving one out
        // would add its passes to the next.
        const auto senders = [&] {
            QStringList names;
            for (const auto &args : passes)
                names << NameOf(args.front().value<QObject *>());
            passes.clear();
            return names;
        };

        // Tab gives one pass for entering ECountKids, and the typed digit gives one for the
        // change.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(senders(), QStringList{"ECountKids"});
        QTest::keyClick(form.ECountKids, Qt::Key_2);
        QCOMPARE(senders(), QStringList{"ECountKids"});

        // Leaving ECountKids takes the typed 2 as its Value, though the text stays.
        QTest::mouseClick(form.CHBWife, Qt::LeftButton);
        // The first entry comes from ECountKids as it is left; the other two are OnEnter and
        // OnClick of CHBWife.
        QCOMPARE(senders(), (QStringList{"ECountKids", "CHBWife", "CHBWife"}));
        QVERIFY(form.CHBWife->isChecked());
        QTest::keyClick(form.CHBWife, Qt::Key_Space);
        // The box already has the focus, so the space bar causes a click but no second OnEnter.
        QCOMPARE(senders(), QStringList{"CHBWife"});

        QTest::mouseClick(form.EPriorityClaimAmount, Qt::LeftButton);
        // Entering and clicking give one pass each. CHBWife adds none when it is left, as nothing
        // is bound to its OnExit.
        QCOMPARE(senders(), (QStringList{"EPriorityClaimAmount", "EPriorityClaimAmount"}));

        QTest::mouseClick(form.ENCT, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form.ENCT);
        QTest::keyClick(form.ENCT, Qt::Key_5);
        form.ENCT->SetValue(12);
        // ENCT is a result without handlers: neither the click, nor the key, nor a value set from
        // code may start a pass.
        QCOMPARE(senders(), QStringList{});

        form.ESubsistence->SetValue(500);
        // A single value set from code starts two passes here, both from ESubsistence.
        QCOMPARE(senders(), (QStringList{"ESubsistence", "ESubsistence"}));
        // The index must really change to be reported. It starts at 1, so 0 is a change, and it is
        // set from code because the disabled box takes no user input.
        form.CBLiving->setCurrentIndex(0);
        QCOMPARE(senders(), QStringList{"CBLiving"});
    }
};

// Supplies main(), which creates the application object and runs the slots. The moc file included
// after it is needed because a Q_OBJECT class is defined in this source file; without it the class
// would have no meta-object code to link.
QTEST_MAIN(TLayoutTest)
#include "LayoutTest.moc"
