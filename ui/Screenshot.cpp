// A tool that renders the main window, as the program shows it first, into a PNG file:
//   pradolin_screenshot FILE
// Run it on the offscreen platform; QT_SCALE_FACTOR renders other densities.
#include "PDLMain.h"
#include "Program.h"

#include <QApplication>
#include <QPixmap>
#include <QTest>

#include <cstdio>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.png\n", argv[0]);
        return 2;
    }
    StartPradolin();
    TFormMain formMain;
    formMain.show();
    if (!QTest::qWaitForWindowExposed(&formMain) || !QTest::qWaitForWindowActive(&formMain)) {
        std::fprintf(stderr, "the window did not come up\n");
        return 1;
    }
    QApplication::processEvents();
    if (!formMain.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
