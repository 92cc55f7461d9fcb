// The window's font and icon: Tahoma at 11 pixels whose text widths stay near those of the
// layout, and the icon loaded from the Qt resources.
#include "WindowLook.h"
#include "GuiTest.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

class TWindowLookTest : public QObject {
    Q_OBJECT

private slots:
    void FontIsTahomaRegularAt11Pixels() {
        const QFont Font = WindowFont();
        const QFontInfo Info(Font);
        QCOMPARE(Info.family(), QStringLiteral("Tahoma"));
        QCOMPARE(Info.pixelSize(), 11);
        QCOMPARE(Info.weight(), int(QFont::Normal));
        QVERIFY(!Info.italic());
        QVERIFY(!Info.fixedPitch());
    }

    void TextWidthsComeNearTheLayoutWidths_data() {
        QTest::addColumn<QString>("Text");
        QTest::addColumn<int>("Width");
        struct TRow {
            const char *Text;
            int Width;
        };
        // Widths of the layout's label texts in Tahoma 8 pt at 96 dpi.
        for (const TRow &R : {
                 TRow{"Náklady na bydlení:", 94},
                 {"Osob v domácnosti:", 95},
                 {"Typ bydlení:", 59},
                 {"Bydliště:", 41},
                 {"Životní minimum:", 79},
                 {"Nezabav. částky celkem:", 119},
                 {"Ostatní vyživ. osoby:", 103},
                 {"Vyživ děti:", 50},
                 {"Mezisoučet:", 57},
                 {"*", 6},
                 {"Zbývá:", 34},
                 {"Čistá mzda:", 56},
                 {"Zabavitelné ostatní:", 96},
                 {"Zabavitelné přednostní:", 114},
                 {"Z toho 1/3:", 54},
                 {"Zbývá z čisté mzdy:", 95},
                 {"Plně zabavitelná část:", 105},
                 {"Mzda bez zakl. č.:", 86},
                 {"Zbývá zaplatit:", 72},
                 {"Srazit:", 31},
                 {"Celkové pohledávky:", 100},
                 {"Přednostní:", 55},
                 {"Ostatní:", 39},
                 {"Čistá mzda po srážkách:", 116},
                 {"Podle nařízení vlády 595/2006 Sb. § 1 odst. 1 se částka normativních nákladů "
                  "na bydlení pro jednu osobu stanoví pro byt užívaný",
                  619},
                 {"na základě nájemní smlouvy v obci od  50 000 do 99 999 obyvatel.", 318},
             })
            QTest::newRow(R.Text) << QString::fromUtf8(R.Text) << R.Width;
    }

    void TextWidthsComeNearTheLayoutWidths() {
        if (RunsUnderWine())
            QSKIP("Wine's GDI measures its own Tahoma, not Microsoft's");
        QFETCH(QString, Text);
        QFETCH(int, Width);
        // Wine's Tahoma measures within 7 pixels of these; a substitute such as DejaVu Sans
        // runs up to 92 pixels wider and would clip the note.
        const int Measured = QFontMetrics(WindowFont()).horizontalAdvance(Text);
        QVERIFY2(qAbs(Measured - Width) <= 7,
                 qPrintable(QStringLiteral("measured %1, layout %2").arg(Measured).arg(Width)));
    }

    void IconComesFromTheResourcesAt32Pixels() {
        const QIcon Icon = WindowIcon();
        QVERIFY(!Icon.isNull());
        QVERIFY(Icon.availableSizes().contains(QSize(32, 32)));
        const QImage Small = Icon.pixmap(QSize(32, 32)).toImage();
        QCOMPARE(Small.size(), QSize(32, 32));
        QCOMPARE(Small.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(Small.pixelColor(12, 16).alpha(), 255);
    }
};

QTEST_MAIN(TWindowLookTest)
#include "WindowLookTest.moc"
