// Shared by the Qt tests of the controls and the window: every error box is recorded and closed
// with OK as soon as it shows, a test fails on a box that it did not expect, and the decimal
// separator is pinned to the comma for each test.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>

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

/// Base of a Qt Test object: init and cleanup pin the separator and watch the boxes.
class TGuiTest : public QObject {
    Q_OBJECT

protected:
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

/// Shows a top-level widget and waits until it is the active window.
bool ShowActive(QWidget &window);

/// The message of a conversion error for a text, as the error box shows it.
QString ConvertErrorText(const QString &text);

/// Whether the test runs as a Windows program under Wine. There, GDI draws Wine's own Tahoma with
/// its own hinting: its advances come up to 11 pixels wider over a label than those of
/// Microsoft's Tahoma, which the layout's widths are; a real Windows or the Linux build checks
/// the widths.
bool RunsUnderWine();
