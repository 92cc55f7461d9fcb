// The application object, the program's start-up and the error box.
#include "Application.h"

#include "Conversions.h"
#include "Exception.h"
#include "FloatEnvironment.h"
#include "RegionalSettings.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include <memory>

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
    // Right after another box no window is active yet: the activation given back to that box's
    // owner is still on its way, and this box belongs to the same window.
    QPointer<QWidget> owner = QApplication::activeWindow();
    if (!owner)
        owner = FLastOwner;
    FLastOwner = owner;
    const auto *own = dynamic_cast<const Exception *>(&error);
    const QString message =
        own ? QString::fromStdString(own->Message()) : QString::fromUtf8(error.what());
    QMessageBox box(QMessageBox::Critical, Title(), ErrorBoxText(message), QMessageBox::Ok, owner);
    // The message may quote pasted text, which must show as typed, never as markup.
    box.setTextFormat(Qt::PlainText);
    ++FErrorBoxCount;
    box.exec();
    // The platform gives the activation back to the owner when a box closes; Qt leaves no window
    // active without a window manager. The focus then returns to the owner's active control.
    if (owner)
        owner->activateWindow();
}

namespace {

// The toolkit's own texts, such as the entries of an edit's context menu, in Czech for a user whose
// language is Czech, from Debian's catalogue (qt6-translations-l10n), or on Windows from the
// folder translations beside the program, where the package puts the same catalogue. Without the
// catalogue they stay English.
void LoadToolkitTranslations() {
    const QLocale language(QLocale::system().uiLanguages().value(0));
    if (language.language() != QLocale::Czech)
        return;
    auto translator = std::make_unique<QTranslator>(qApp);
    for (const QString &folder :
         {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
          QCoreApplication::applicationDirPath() + QStringLiteral("/translations")}) {
        if (translator->load(QStringLiteral("qtbase_cs"), folder)) {
            QCoreApplication::installTranslator(translator.release());
            return;
        }
    }
}

} // namespace

void StartApplication(const TProgramIdentity &identity) {
    InitFloatEnvironment();
    ReadRegionalSettings();
    QApplication::setApplicationName(identity.Name);
    QGuiApplication::setDesktopFileName(identity.DesktopFileName);
    Application().SetTitle(identity.Title);
    QApplication::setWindowIcon(identity.Icon);
    LoadToolkitTranslations();
}
