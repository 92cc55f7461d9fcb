// The program's start-up as its entry runs it: the floating-point environment, the decimal
// separator of the regional settings, the program's name, title and icon. Run once under Czech
// and once under American regional settings; PRADOLIN_EXPECTED_LANGUAGE says which.
#include "Application.h"
#include "Conversions.h"
#include "PDLMain.h"
#include "Program.h"

#include <QApplication>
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
};

QTEST_MAIN(TStartUpTest)
#include "StartUpTest.moc"
