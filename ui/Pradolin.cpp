// The program's entry: the start-up, the main window shown and activated, and the message loop.
// Closing the window ends the loop and the program with status 0.
#include "PDLMain.h"
#include "Program.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    StartPradolin();
    TFormMain FormMain;
    FormMain.show();
    FormMain.activateWindow();
    application.exec();
    return 0;
}
