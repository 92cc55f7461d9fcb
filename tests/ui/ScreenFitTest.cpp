// The window for a period on screens of different heights: where its screen is too low, the whole
// content scrolls in a window that fits the screen's free area, and each control comes into view
// as it gets the focus; where the screen is high enough, and for the window without options on
// any screen, the window stands as it is laid out. Runs offscreen on the screens of
// fixtures/screens.json: netbook (1024 x 600), laptop (1366 x 768) and desktop (1920 x 1080).
#include "GuiTest.h"
#include "PDLMain.h"
#include "UserInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <functional>
#include <memory>

namespace {

using namespace std::chrono;

const QSize PeriodContent(742, 777);

QScreen *ScreenNamed(const char *name) {
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->name() == QLatin1String(name))
            return screen;
    return nullptr;
}

// Where the platform is not the offscreen one with the fixture's screens, as for the Windows
// build under Wine, which runs its tests on the windows platform, only the decision is tested.
#define NEEDS_FIXTURE_SCREENS()                                                                    \
    do {                                                                                           \
        if (!ScreenNamed("netbook") || !ScreenNamed("laptop") || !ScreenNamed("desktop"))          \
            QSKIP("needs the offscreen platform with the screens of fixtures/screens.json");       \
    } while (false)

// Moves the window onto the screen named, as dragging it there does: a window is on the screen
// that holds its middle.
void PutOn(QWidget &window, const char *screen) {
    window.move(ScreenNamed(screen)->geometry().topLeft());
}

// The window for the wage of January 2026, shown active on the screen named.
std::unique_ptr<TFormMain> ShownWindowForWage(const char *screen) {
    const TPeriodResolution resolution =
        TLawTable::BuiltIn().ForWage({2026y / January, 2026y / February / 1d, true});
    auto form = std::make_unique<TFormMain>(*resolution.Period);
    form->SetLaw(resolution);
    PutOn(*form, screen);
    if (!ShowActive(*form))
        return nullptr;
    return form;
}

// Whether the whole control shows in the scrolling window's view.
bool InView(const TFormMain &form, const QWidget &control) {
    const QWidget &view = *form.ScrollPanel->viewport();
    return view.rect().contains(QRect(control.mapTo(&view, QPoint()), control.size()));
}

// The names of the controls that Tab reaches from CHBWife until it comes back to it; `before`
// runs before each Tab, `reached` with each control as Tab moves the focus to it (Tab also goes
// through the sections of a date without moving the focus).
QStringList TabCycle(
    const std::function<void()> &before = [] {},
    const std::function<void(QWidget &)> &reached = [](QWidget &) {}) {
    QStringList names;
    do {
        before();
        QWidget *const from = QApplication::focusWidget();
        Key(Qt::Key_Tab);
        if (QApplication::focusWidget() == from)
            continue;
        reached(*QApplication::focusWidget());
        names << FocusName();
    } while (FocusName() != u"CHBWife" && names.size() < 50);
    return names;
}

} // namespace

class TScreenFitTest : public TGuiTest {
    Q_OBJECT

private slots:
    void TheWindowScrollsOnlyWhereItsScreenIsTooLow() {
        constexpr int Bar = 14;
        const struct {
            const char *Name;
            QSize Available;
            int Frame;
            QSize Size;
            bool Scrolls;
        } cases[] = {
            {"a high screen", {1920, 1050}, 30, PeriodContent, false},
            {"just high enough", {1024, 807}, 30, PeriodContent, false},
            {"a pixel too low", {1024, 806}, 30, {742 + Bar, 776}, true},
            {"1366 x 768 less a panel", {1366, 728}, 30, {742 + Bar, 698}, true},
            {"hardly any room", {800, 120}, 30, {742 + Bar, MinimumScrolledHeight}, true},
        };
        for (const auto &c : cases) {
            const TWindowFit fit = FitWindow(PeriodContent, c.Available, c.Frame, Bar);
            COMPARE_CASE(c.Name, fit.Size, c.Size);
            COMPARE_CASE(c.Name, fit.Scrolls, c.Scrolls);
        }
    }

    // On the netbook, the window with its frame fills the screen's height; its content, as it is
    // laid out, scrolls from the top, and the window opens in CHBWife as on a high screen.
    void OnALowScreenTheWindowFitsAndScrolls() {
        NEEDS_FIXTURE_SCREENS();
        const auto form = ShownWindowForWage("netbook");
        QVERIFY(form);
        QVERIFY(form->ScrollPanel);
        QCOMPARE(form->ScrollPanel->widget(), form->Panel1);
        QCOMPARE(form->Panel1->size(), PeriodContent);
        const QRect available = ScreenNamed("netbook")->availableGeometry();
        QVERIFY(available.contains(form->frameGeometry()));
        QCOMPARE(form->frameGeometry().height(), available.height());
        const QScrollBar *bar = form->ScrollPanel->verticalScrollBar();
        QCOMPARE(form->size(), QSize(PeriodContent.width() + bar->width(), form->height()));
        QCOMPARE(form->minimumSize(), form->size());
        QCOMPARE(form->maximumSize(), form->size());
        QCOMPARE(bar->value(), 0);
        QCOMPARE(bar->maximum(), PeriodContent.height() - form->ScrollPanel->viewport()->height());
        QCOMPARE(FocusName(), QStringLiteral("CHBWife"));
    }

    // Tab keeps its way through the controls, and the control that it reaches comes into view
    // wherever the view stood; so does the one that Enter, a mnemonic or Shift+Tab reaches.
    void EachControlComesIntoViewAsItGetsTheFocus() {
        NEEDS_FIXTURE_SCREENS();
        const auto high = ShownWindowForWage("desktop");
        QVERIFY(high);
        const QStringList cycle = TabCycle();
        QVERIFY(cycle.contains(QStringLiteral("CBFirst")));
        high->hide();

        const auto form = ShownWindowForWage("netbook");
        QVERIFY(form);
        QScrollBar *bar = form->ScrollPanel->verticalScrollBar();
        for (const bool fromTheEnd : {false, true}) {
            const char *const name = fromTheEnd ? "from the end" : "from the top";
            bool allInView = true;
            const QStringList reached = TabCycle(
                [&] { bar->setValue(fromTheEnd ? bar->maximum() : bar->minimum()); },
                [&](QWidget &control) { allInView = allInView && InView(*form, control); });
            COMPARE_CASE(name, reached, cycle);
            COMPARE_CASE(name, allInView, true);
        }

        const struct {
            const char *Name;
            QWidget *From;
            bool FromTheEnd;
            Qt::Key Key;
            Qt::KeyboardModifiers Modifiers;
            QWidget *To;
        } moves[] = {
            {"Tab", form->BClaims, false, Qt::Key_Tab, {}, form->SEExecutions},
            {"Alt+M", form->CHBWife, true, Qt::Key_M, Qt::AltModifier, form->CBWageMonth},
            {"Alt+D", form->CHBWife, false, Qt::Key_D, Qt::AltModifier, form->CBFirst},
            {"Shift+Tab", form->CHBWife, true, Qt::Key_Tab, Qt::ShiftModifier, form->BExplain},
        };
        for (const auto &m : moves) {
            m.From->setFocus(Qt::TabFocusReason);
            bar->setValue(m.FromTheEnd ? bar->maximum() : bar->minimum());
            COMPARE_CASE(m.Name, InView(*form, *m.To), false);
            Key(m.Key, m.Modifiers);
            COMPARE_CASE(m.Name, QApplication::focusWidget(), m.To);
            COMPARE_CASE(m.Name, InView(*form, *m.To), true);
        }
        // Enter keeps to the fields of the calculation.
        form->ENoPriorityClaimAmount->setFocus(Qt::TabFocusReason);
        Key(Qt::Key_Return);
        QCOMPARE(FocusName(), QStringLiteral("CHBWife"));
    }

    // A control clicked where it shows in part takes the click and stays where it is under the
    // pointer.
    void AClickedControlStaysUnderThePointer() {
        NEEDS_FIXTURE_SCREENS();
        const auto form = ShownWindowForWage("netbook");
        QVERIFY(form);
        QScrollBar *bar = form->ScrollPanel->verticalScrollBar();
        QCheckBox *fee = form->CHBEmployerFee;
        // The view ends across the middle of the check box.
        const int middle = fee->mapTo(form->Panel1, QPoint(0, fee->height() / 2)).y();
        bar->setValue(middle - form->ScrollPanel->viewport()->height());
        const int value = bar->value();
        QVERIFY(!InView(*form, *fee));
        QTest::mouseClick(fee, Qt::LeftButton, {}, QPoint(6, 3));
        QCOMPARE(QApplication::focusWidget(), fee);
        QVERIFY(!fee->isChecked());
        QCOMPARE(bar->value(), value);
    }

    // The mouse wheel brings the note at the bottom into view; the menu of the background still
    // opens.
    void TheWheelReachesTheNoteAndTheBackgroundKeepsItsMenu() {
        NEEDS_FIXTURE_SCREENS();
        const auto form = ShownWindowForWage("netbook");
        QVERIFY(form);
        const QScrollBar *bar = form->ScrollPanel->verticalScrollBar();
        QVERIFY(!InView(*form, *form->GroupBox1));
        const QPoint at(4, 4);
        QWheelEvent wheel(at, form->ScrollPanel->viewport()->mapToGlobal(at), {}, {0, -120 * 10},
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // The wheel over a label or a group goes on to the view under it.
        QApplication::sendEvent(form->ScrollPanel->viewport(), &wheel);
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(InView(*form, *form->GroupBox1));

        QString menuShown;
        QTimer::singleShot(0, [&menuShown] {
            if (QWidget *menu = QApplication::activePopupWidget()) {
                menuShown = menu->objectName();
                menu->close();
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, form->Panel3->mapToGlobal(at));
        QApplication::sendEvent(form->Panel3, &event);
        QCOMPARE(menuShown, QStringLiteral("WindowMenu"));
    }

    // On the desktop the window is as it is laid out, with no scroll area; moved to the netbook
    // it scrolls, and back on the desktop it is again what it was, pixel for pixel. The focus
    // stays where it was, as when the window is left and activated again.
    void OnAHighScreenTheWindowStandsAsLaidOut() {
        NEEDS_FIXTURE_SCREENS();
        const auto form = ShownWindowForWage("desktop");
        QVERIFY(form);
        QCOMPARE(form->findChild<QScrollArea *>(), nullptr);
        QCOMPARE(form->size(), PeriodContent);
        QCOMPARE(form->Panel1->parentWidget(), form.get());
        QCOMPARE(form->Panel1->pos(), QPoint(0, 0));
        form->ECountKids->setFocus(Qt::TabFocusReason);
        const QImage before = form->grab().toImage();
        int passes = 0;
        connect(form.get(), &TFormMain::PassStarting, [&passes](QObject *) { ++passes; });

        PutOn(*form, "netbook");
        QTRY_VERIFY(form->ScrollPanel);
        QVERIFY(ScreenNamed("netbook")->availableGeometry().height() >=
                form->frameGeometry().height());
        QCOMPARE(QApplication::focusWidget(), form->ECountKids);

        PutOn(*form, "desktop");
        QTRY_COMPARE(form->findChild<QScrollArea *>(), nullptr);
        QCOMPARE(form->size(), PeriodContent);
        QCOMPARE(form->Panel1->parentWidget(), form.get());
        QCOMPARE(form->Panel1->pos(), QPoint(0, 0));
        QTRY_COMPARE(QApplication::focusWidget(), form->ECountKids);
        QCOMPARE(form->grab().toImage(), before);
        // The focus stayed with the field all along: its entry, which runs a pass, never ran.
        QCOMPARE(passes, 0);
    }

    // The window without options keeps its size and has no scroll area even on the netbook,
    // where it does not fit with its frame.
    void TheWindowWithoutOptionsNeverScrolls() {
        NEEDS_FIXTURE_SCREENS();
        for (const char *screen : {"netbook", "laptop"}) {
            TFormMain form;
            PutOn(form, screen);
            QVERIFY(ShowActive(form));
            COMPARE_CASE(screen, form.size(), QSize(742, 601));
            COMPARE_CASE(screen, form.findChild<QScrollArea *>(),
                         static_cast<QScrollArea *>(nullptr));
            COMPARE_CASE(screen, form.Panel1->parentWidget(), static_cast<QWidget *>(&form));
        }
    }
};

QTEST_MAIN(TScreenFitTest)
#include "ScreenFitTest.moc"
