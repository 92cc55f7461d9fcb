// The program's entry: the start-up, then the command line, the main window shown and activated,
// and the message loop. Closing the window ends the loop and the program with status 0; a command
// line that the program cannot start with ends it with status 2. The start-up benchmark may ask
// for the moment of the first frame.
#include "CommandLine.h"
#include "FirstFrame.h"
#include "Program.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    ReportFirstFrameIfAsked();
    StartPradolin();
    return RunPradolin(QApplication::arguments());
}
