// The window's font and icon.
#include "WindowLook.h"

#include <QFontDatabase>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace {

// Debian's fonts-wine installs its Tahoma here without registering it with fontconfig.
const char *const WineTahomaFile = "/usr/share/wine/fonts/tahoma.ttf";

QString TahomaFamily() {
    static const QString Family = [] {
        const QString Tahoma = QStringLiteral("Tahoma");
        // hasFamily() would first have fontconfig resolve the name as an alias, which costs
        // more than the whole rest of the window's start-up; only a real Tahoma counts here.
        if (QFontDatabase::families().contains(Tahoma, Qt::CaseInsensitive))
            return Tahoma;
        const int Id = QFontDatabase::addApplicationFont(QString::fromUtf8(WineTahomaFile));
        const QStringList Loaded = QFontDatabase::applicationFontFamilies(Id);
        return Loaded.isEmpty() ? Tahoma : Loaded.front();
    }();
    return Family;
}

} // namespace

QFont WindowFont() {
    QFont Font;
    // Of the faces that fontconfig offers on Debian, DejaVu Sans Condensed comes nearest to
    // Tahoma's widths; plain DejaVu Sans would push the long note past its group box.
    Font.setFamilies({TahomaFamily(), QStringLiteral("DejaVu Sans Condensed")});
    Font.setStyleHint(QFont::SansSerif);
    Font.setPixelSize(11);
    Font.setWeight(QFont::Normal);
    Font.setStyle(QFont::StyleNormal);
    return Font;
}

QIcon WindowIcon() {
    // The resources sit in a static library: without this, the linker may leave them out.
    Q_INIT_RESOURCE(pradolin);
    // One 32-pixel image, as the program file's icon holds; built from a pixmap, the icon asks
    // no icon-engine plugin.
    QIcon Icon(QPixmap(QStringLiteral(":/pradolin/Pradolin-32.png"), "PNG"));
    return Icon;
}
