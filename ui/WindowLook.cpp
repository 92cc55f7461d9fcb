// The window's font and icon.
#include "WindowLook.h"

#include <QFontDatabase>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace {

// Debian's fonts-wine installs its Tahoma here without registering it with fontconfig.
const char *const WineTahomaFile = "/usr/share/wine/fonts/tahoma.ttf";

// The family of a real Tahoma or of the one registered from Debian's Wine fonts; empty without
// either.
QString TahomaFamily() {
    static const QString family = [] {
        const QString tahoma = QStringLiteral("Tahoma");
        // hasFamily() would first have fontconfig resolve the name as an alias, which costs
        // more than the whole rest of the window's start-up; only a real Tahoma counts here.
        if (QFontDatabase::families().contains(tahoma, Qt::CaseInsensitive))
            return tahoma;
        const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(WineTahomaFile));
        const QStringList loaded = QFontDatabase::applicationFontFamilies(id);
        return loaded.isEmpty() ? QString() : loaded.front();
    }();
    return family;
}

} // namespace

QFont WindowFont() {
    QFont font;
    // Of the faces that fontconfig offers on Debian, DejaVu Sans Condensed comes nearest to
    // Tahoma's widths; plain DejaVu Sans would push the long note past its group box. It is named
    // only where there is no Tahoma: Tahoma has every character that the window shows, and a
    // second family would cost a second search of fontconfig's fallbacks at the first text.
    const QString tahoma = TahomaFamily();
    if (tahoma.isEmpty())
        font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed")});
    else
        font.setFamily(tahoma);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}

QIcon WindowIcon() {
    // The resources sit in a static library: without this, the linker may leave them out.
    Q_INIT_RESOURCE(pradolin);
    // One 32-pixel image, as the program file's icon holds; built from a pixmap, the icon asks
    // no icon-engine plugin.
    QIcon icon(QPixmap(QStringLiteral(":/pradolin/Pradolin-32.png"), "PNG"));
    return icon;
}
