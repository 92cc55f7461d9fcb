// Shared by the Qt tests of the platform, the controls and the window: each runs the program's own
// start-up, every error box is recorded and closed with OK as soon as it shows, a test fails on a
// box that it did not expect, and the decimal separator is pinned to the comma for each test.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

/// What an error box showed.
struct TShownBox {
    QString Caption;
    QString Text;
    Qt::TextFormat Format = Qt::AutoText;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;
    bool Modal = false;
};

/// Watches the whole application for message boxes while it lives.
class TErrorBoxGuard final : public QObject {
    Q_OBJECT

public:
    TErrorBoxGuard();
    ~TErrorBoxGuard() override;

    /// The boxes shown since the last call.
    std::vector<TShownBox> Take();

    /// Runs while a box is open, just before it is closed.
    void SetOnShown(std::function<void(QMessageBox &box)> handler) {
        FOnShown = std::move(handler);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::vector<TShownBox> FBoxes;
    std::function<void(QMessageBox &box)> FOnShown;
};

/// Base of a Qt Test object: it runs the program's start-up once the test application exists,
/// and init and cleanup pin the separator and watch the boxes.
class TGuiTest : public QObject {
    Q_OBJECT

protected:
    TGuiTest();

    TErrorBoxGuard &ErrorBoxes() { return *FGuard; }

    /// The texts of the boxes shown since the last look.
    QStringList TakeErrorTexts();

private slots:
    void init();
    void cleanup();

private:
    std::unique_ptr<TErrorBoxGuard> FGuard;
    char16_t FSavedSeparator = u',';
};

/// QCOMPARE inside a loop over a table of cases: a failure shows both values and names the case.
#define COMPARE_CASE(name, actual, expected)                                                       \
    do {                                                                                           \
        if (!QTest::qCompare(actual, expected,                                                     \
                             qPrintable(QStringLiteral("%1: %2").arg(QString::fromUtf8(name),      \
                                                                     QStringLiteral(#actual))),    \
                             #expected, __FILE__, __LINE__))                                       \
            return;                                                                                \
    } while (false)

/// The object's name for a comparison or a failure message; "(none)" for no object.
QString NameOf(const QObject *object);

/// The name of the widget that has the focus.
QString FocusName();

/// Shows a top-level widget and waits until it is the active window.
bool ShowActive(QWidget &window);

/// The message of a conversion error for a text, as the error box shows it.
QString ConvertErrorText(const QString &text);

/// Whether the test runs as a Windows program under Wine. There, GDI draws Wine's own Tahoma with
/// its own hinting: its advances come up to 11 pixels wider over a label than those of
/// Microsoft's Tahoma, which the layout's widths are; a real Windows or the Linux build checks
/// the widths.
bool RunsUnderWine();
