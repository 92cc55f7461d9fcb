// The window's font and icon: Tahoma at 11 pixels whose text widths stay near those of the
// layout and which has every character the window shows, and the icon loaded from the Qt
// resources.
#include "WindowLook.h"
#include "GuiTest.h"
#include "LayoutTable.h"
#include "PDLMain.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

#include <set>
#include <string>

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
        // The widths of the layout's label texts in Tahoma 8 pt at 96 dpi, each text once.
        std::set<std::string> texts;
        for (const TRow &row : Rows)
            if (row.Kind == Label && texts.insert(row.Text).second)
                QTest::newRow(row.Text) << QString::fromUtf8(row.Text) << row.Width;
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

    // The font names Tahoma alone: a character that Tahoma lacks would be drawn from whatever
    // fallback fontconfig finds. None of the window's texts, for the built-in values or for any
    // period, nor of its amounts has one.
    void EveryCharacterShownIsInTheFont() {
        QString shown = QStringLiteral("0123456789,.-EINFA");
        const auto collect = [&shown](const TFormMain &form) {
            shown += form.windowTitle();
            for (const QWidget *widget : form.findChildren<QWidget *>()) {
                shown += widget->toolTip();
                if (const auto *label = qobject_cast<const QLabel *>(widget))
                    shown += label->text();
                else if (const auto *group = qobject_cast<const QGroupBox *>(widget))
                    shown += group->title();
                else if (const auto *check = qobject_cast<const QCheckBox *>(widget))
                    shown += check->text();
                else if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
                    shown += edit->text();
                else if (const auto *combo = qobject_cast<const QComboBox *>(widget))
                    for (int i = 0; i < combo->count(); ++i)
                        shown += combo->itemText(i);
            }
        };
        collect(TFormMain());
        for (const TLawPeriod &period : TLawTable::BuiltIn().Periods())
            if (period.Verified)
                collect(TFormMain(period));
        const QFontMetrics metrics(WindowFont());
        for (const char32_t character : shown.toUcs4())
            QVERIFY2(metrics.inFontUcs4(character),
                     qPrintable(QStringLiteral("U+%1").arg(uint(character), 4, 16, QChar(u'0'))));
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
