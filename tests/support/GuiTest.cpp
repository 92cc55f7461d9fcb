// The error-box guard and the test base.
#include "GuiTest.h"

#include "Conversions.h"
#include "Program.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

#ifdef _WIN32
#include <windows.h>
#endif

TErrorBoxGuard::TErrorBoxGuard() {
    qApp->installEventFilter(this);
}

TErrorBoxGuard::~TErrorBoxGuard() {
    qApp->removeEventFilter(this);
}

std::vector<TShownBox> TErrorBoxGuard::Take() {
    return std::exchange(FBoxes, {});
}

bool TErrorBoxGuard::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Show) {
        if (auto *box = qobject_cast<QMessageBox *>(watched)) {
            FBoxes.push_back({box->windowTitle(), box->text(), box->textFormat(), box->icon(),
                              box->standardButtons(), box->isModal()});
            // Closed from the box's own event loop, as a user pressing OK would close it.
            QPointer<QMessageBox> shown = box;
            QTimer::singleShot(0, box, [this, shown] {
                if (FOnShown)
                    FOnShown(*shown);
                if (!shown)
                    return;
                if (QAbstractButton *ok = shown->button(QMessageBox::Ok))
                    ok->click();
                else
                    shown->reject();
            });
        }
    }
    return false;
}

TGuiTest::TGuiTest() {
    StartPradolin();
}

QStringList TGuiTest::TakeErrorTexts() {
    QStringList texts;
    for (const TShownBox &box : FGuard->Take())
        texts << box.Text;
    return texts;
}

void TGuiTest::init() {
    FSavedSeparator = DecimalSeparator();
    SetDecimalSeparator(u',');
    FGuard = std::make_unique<TErrorBoxGuard>();
}

void TGuiTest::cleanup() {
    const QStringList unexpected = TakeErrorTexts();
    FGuard.reset();
    SetDecimalSeparator(FSavedSeparator);
    QVERIFY2(unexpected.isEmpty(), qPrintable("unexpected error box: " + unexpected.join(" | ")));
}

QString NameOf(const QObject *object) {
    return object ? object->objectName() : QStringLiteral("(none)");
}

QString FocusName() {
    return NameOf(QApplication::focusWidget());
}

bool ShowActive(QWidget &window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

QString ConvertErrorText(const QString &text) {
    return "'" + text + "' is not a valid floating point value.";
}

bool RunsUnderWine() {
#ifdef _WIN32
    // Wine's ntdll exports its version; Windows' does not.
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
#else
    return false;
#endif
}
