// The application object and its error box.
#include "Application.h"

#include <QApplication>
#include <QMessageBox>

TApplication &TApplication::Instance() {
    static TApplication application;
    return application;
}

QString TApplication::Title() const {
    return FTitle.isEmpty() ? QCoreApplication::applicationName() : FTitle;
}

void TApplication::SetTitle(const QString &title) {
    FTitle = title;
}

QString TApplication::ErrorBoxText(const QString &message) {
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

void TApplication::ShowException(const std::exception &error) {
    QPointer<QWidget> owner = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, Title(), ErrorBoxText(QString::fromUtf8(error.what())),
                    QMessageBox::Ok, owner);
    // The message may quote pasted text, which must show as typed, never as markup.
    box.setTextFormat(Qt::PlainText);
    ++FErrorBoxCount;
    box.exec();
    // The platform gives the activation back to the owner when a box closes; Qt leaves no window
    // active without a window manager. The focus then returns to the owner's active control.
    if (owner)
        owner->activateWindow();
}
