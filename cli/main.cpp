// The entry of pradolin-calc: a QCoreApplication for the option parser and Qt's own Czech texts,
// the standard streams, today's date in local time, the table built into the program.
#include "CalcCommand.h"

#include <QCoreApplication>
#include <QDate>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <unistd.h>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char *argv[]) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("pradolin-calc");
    // The parser's own texts ("Usage:", "Options:") in Czech, where Qt's catalogue is installed.
    QTranslator translator;
    if (translator.load(QLocale(QLocale::Czech), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);

#ifdef _WIN32
    // The same bytes as on Linux: no CRLF written for LF, none read as LF.
    for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        _setmode(descriptor, _O_BINARY);
#endif
    TFileSink out(STDOUT_FILENO);
    TFileSink err(STDERR_FILENO);
    const QDate today = QDate::currentDate();
    TCommandIo io{out, err, STDIN_FILENO, ::isatty(STDERR_FILENO) == 1,
                  std::chrono::year(today.year()) / today.month() / today.day()};
    try {
        return RunCalcCommand(QCoreApplication::arguments(), TLawTable::BuiltIn(), io);
    } catch (const ELawTable &error) {
        err.Write("pradolin-calc: " + error.Message() + "\n");
        return ExitRefused;
    }
}
