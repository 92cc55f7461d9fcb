// The entry of pradolin-calc: its arguments in UTF-8, the standard streams, today's date in local
// time, the table built into the program.
#include "CalcCommand.h"
#include "Progress.h"

#include <unistd.h>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <memory>
#include <windows.h>

#include <shellapi.h>
#endif

namespace {

// Windows hands main its arguments in the ANSI code page; the wide command line has them all.
std::vector<std::string> Arguments([[maybe_unused]] int argc, [[maybe_unused]] char *argv[]) {
#ifdef _WIN32
    int count = 0;
    const std::unique_ptr<LPWSTR, decltype(&LocalFree)> wide(
        CommandLineToArgvW(GetCommandLineW(), &count), &LocalFree);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(ArgumentText(wide.get()[i]));
    return arguments;
#else
    return std::vector<std::string>(argv, argv + argc);
#endif
}

} // namespace

int main(int argc, char *argv[]) {
    OpenClosedStandardDescriptors();
#ifdef _WIN32
    // The same bytes as on Linux: no CRLF written for LF, none read as LF.
    for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        _setmode(descriptor, _O_BINARY);
#endif
    TFileSink out(STDOUT_FILENO);
    TFileSink errFile(STDERR_FILENO);
    TMessageSink err(errFile);
    TCommandIo io{out, err, STDIN_FILENO, ProgressCanBeDrawn(STDOUT_FILENO, STDERR_FILENO),
                  LocalToday()};
    try {
        return RunCalcCommand(Arguments(argc, argv), TLawTable::BuiltIn(), io);
    } catch (const ELawTable &error) {
        err.Write("pradolin-calc: " + error.Message() + "\n");
        return ExitRefused;
    }
}
