// Pradolin as a program: its title and its start-up.
#pragma once

#include "Application.h"
#include "WindowLook.h"

/// The title of the program: the caption of its window and of every error box.
inline constexpr char ProgramTitle[] = "Tarnel software - Pradolin";

/// The start-up of Pradolin, once the QApplication exists: what the program's entry, the
/// screenshot tool, the benchmarks and the tests all run before they create a window.
inline void StartPradolin() {
    StartApplication({QStringLiteral("Pradolin"), QStringLiteral("cz.tarnel.Pradolin"),
                      QString::fromUtf8(ProgramTitle), WindowIcon()});
}
