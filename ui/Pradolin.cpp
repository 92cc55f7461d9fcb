// The program's entry: the floating-point environment and the regional settings, the application
// with its title, the main window shown and activated, and the message loop. Closing the window
// ends the loop and the program with status 0.
#include "Application.h"
#include "FloatEnvironment.h"
#include "PDLMain.h"
#include "RegionalSettings.h"
#include "WindowLook.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    InitFloatEnvironment();
    ReadRegionalSettings();
    QApplication::setApplicationName(QStringLiteral("Pradolin"));
    QGuiApplication::setDesktopFileName(QStringLiteral("cz.tarnel.Pradolin"));
    Application().SetTitle(QStringLiteral("Tarnel software - Pradolin"));
    QApplication::setWindowIcon(WindowIcon());
    TFormMain FormMain;
    FormMain.show();
    FormMain.activateWindow();
    application.exec();
    return 0;
}
