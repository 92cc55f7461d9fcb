// The look that the whole main window shares: its one font and its icon.
#pragma once

#include <QFont>
#include <QIcon>

/// The one font of the window: Tahoma, regular, 11 pixels high. Where the system has no Tahoma,
/// the Tahoma of Debian's Wine fonts is registered on the first call; without either, the
/// narrowest common sans face stands in.
QFont WindowFont();

/// The program's icon, 32 pixels square, from the Qt resources.
QIcon WindowIcon();
