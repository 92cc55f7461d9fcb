// The application object: the start-up of the program, the title and the one place where an error
// raised inside a notification is caught and shown in the error box, after which the program goes
// on.
#pragma once

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <utility>

class TApplication final {
public:
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    /// The one application object of the process.
    static TApplication &Instance();

    /// The caption of the error box; the program's file name until a title is set.
    QString Title() const;
    void SetTitle(const QString &title);

    /// Runs one notification. An error that it raises is shown in the error box; returns whether
    /// the notification ran to its end.
    template <typename TNotification> bool CallProtected(TNotification &&notification) {
        try {
            std::forward<TNotification>(notification)();
            return true;
        } catch (const std::exception &error) {
            ShowException(error);
            return false;
        }
    }

    /// The error box: modal, the stop icon, one OK button, the title as caption and the message
    /// as text, with a period added when the message ends in a character that sorts after it.
    /// When the box is closed, the window that was active before is activated again.
    void ShowException(const std::exception &error);

    /// The text that the error box shows for a message.
    static QString ErrorBoxText(const QString &message);

    /// How many error boxes have been shown; a move of the focus during which one showed is cut
    /// short.
    unsigned ErrorBoxCount() const { return FErrorBoxCount; }

private:
    TApplication() = default;

    QString FTitle;
    unsigned FErrorBoxCount = 0;
    /// The window that the last box was shown over and gave the activation back to.
    QPointer<QWidget> FLastOwner;
};

/// The application object.
inline TApplication &Application() {
    return TApplication::Instance();
}

/// What sets a program apart at start-up.
struct TProgramIdentity {
    QString Name;            ///< the application's name
    QString DesktopFileName; ///< the id of its desktop entry
    QString Title;           ///< the application's title, the caption of every error box
    QIcon Icon;              ///< the icon of every window
};

/// The start-up of the program, once the QApplication exists and before any window: the
/// floating-point environment of the calculation, the decimal separator of the user's regional
/// settings, the program's name, title and icon, and the toolkit's own texts in Czech for a Czech
/// user.
void StartApplication(const TProgramIdentity &identity);
