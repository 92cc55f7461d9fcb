// The program's start-up as its entry runs it: the floating-point environment, the decimal
// separator of the regional settings, the program's name, title and icon, and the toolkit's texts
// in the user's language. Run once under Czech and once under American regional settings;
// PRADOLIN_EXPECTED_LANGUAGE says which.
#include "Application.h"
#include "Conversions.h"
#include "GuiTest.h"
#include "PDLMain.h"
#include "Program.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include <cfenv>

namespace {

bool Czech() {
    return qEnvironmentVariable("PRADOLIN_EXPECTED_LANGUAGE") == QStringLiteral("cs");
}

} // namespace

class TStartUpTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Whatever the process held before, the start-up sets its own environment.
        std::fesetround(FE_UPWARD);
        SetDecimalSeparator(u'#');
        StartPradolin();
    }

    void floatEnvironment() { QCOMPARE(std::fegetround(), FE_TONEAREST); }

    void decimalSeparatorOfTheRegionalSettings() {
        QCOMPARE(DecimalSeparator(), Czech() ? u',' : u'.');
    }

    void identity() {
        QCOMPARE(Application().Title(), QStringLiteral("Tarnel software - Pradolin"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Pradolin"));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("cz.tarnel.Pradolin"));
        QVERIFY(QApplication::windowIcon().availableSizes().contains(QSize(32, 32)));
        TFormMain form;
        QCOMPARE(form.windowTitle(), Application().Title());
    }

    void contextMenuOfANumberField() {
        TForm form;
        TDWNumberEdit field(&form);
        field.setGeometry(10, 10, 155, 21);
        QVERIFY(ShowActive(form));
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                field.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&field, &event);
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QStringList entries;
        for (const QAction *action : menu->actions())
            if (!action->isSeparator())
                entries << action->text();
        menu->close();
        if (Czech())
            QCOMPARE(entries, (QStringList{"&Zpět", "&Vyjmout", "&Kopírovat", "&Vložit", "Smazat",
                                           "Vybrat vše"}));
        else
            QCOMPARE(entries,
                     (QStringList{"&Undo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"}));
    }

    void errorMessagesKeepTheirEnglishTexts() {
        TErrorBoxGuard boxes;
        TForm form;
        TDWNumberEdit field(&form);
        TDWNumberEdit next(&form);
        next.move(0, 30);
        QVERIFY(ShowActive(form));
        field.setFocus(Qt::TabFocusReason);
        field.SetText(QString());
        QTest::keyClick(&field, Qt::Key_Tab);
        const std::vector<TShownBox> shown = boxes.Take();
        QCOMPARE(shown.size(), 1u);
        QCOMPARE(shown[0].Caption, QStringLiteral("Tarnel software - Pradolin"));
        QCOMPARE(shown[0].Text, ConvertErrorText(QString()));
    }
};

QTEST_MAIN(TStartUpTest)
#include "StartUpTest.moc"
