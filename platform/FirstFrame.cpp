// The first frame's moment: an application-wide event filter waits for the first paint of a
// window. Its frame is flushed once the paint has returned to the message loop, and a round trip
// to the display server makes sure the server has drawn it.
#include "FirstFrame.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

class TFirstFrameReporter final : public QObject {
public:
    explicit TFirstFrameReporter(QObject *parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *widget = event->type() == QEvent::Paint ? qobject_cast<QWidget *>(watched) : nullptr;
        if (widget && widget->isWindow()) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this,
                               [this, window = QPointer<QWidget>(widget)] { Report(window); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Report(const QPointer<QWidget> &window) {
        QGuiApplication::sync();
        const auto shown = std::chrono::steady_clock::now().time_since_epoch();
        const std::clock_t processor = std::clock();
        const qsizetype widgets = window ? window->findChildren<QWidget *>().size() + 1 : 0;
        std::printf("%lld %lld %lld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(shown).count()),
                    static_cast<long long>(processor) * 1000000000LL / CLOCKS_PER_SEC,
                    static_cast<long long>(widgets));
        std::fflush(stdout);
        QCoreApplication::quit();
    }
};

} // namespace

void ReportFirstFrameIfAsked() {
    if (qEnvironmentVariableIsSet(FirstFrameVariable))
        qApp->installEventFilter(new TFirstFrameReporter(qApp));
}
