// The program's entry: the application, its main window shown, and the message loop.
#include "PDLMain.h"
#include "WindowLook.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QApplication::setWindowIcon(WindowIcon());
    TFormMain formMain;
    formMain.show();
    return application.exec();
}
