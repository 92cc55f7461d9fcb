// The form and the tab-order search of the next control.
#include "Form.h"

#include "Application.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

TForm::TForm(QWidget *parent) : QWidget(parent) {}

TForm::~TForm() {
    StopCentring();
}

namespace {
const char *const PassedOverProperty = "PassedOverOnNextControl";
} // namespace

void PassOverOnNextControl(QWidget &control) {
    control.setProperty(PassedOverProperty, true);
}

void TForm::FocusNextControl() {
    const QWidget *from = ActiveControl();
    QWidget *next = FindNextControl(*this, from, true, true, false);
    for (QWidget *first = next; next && next->property(PassedOverProperty).toBool();) {
        next = FindNextControl(*this, next, true, true, false);
        if (next == first)
            return;
    }
    if (next)
        next->setFocus(Qt::TabFocusReason);
}

void TForm::DoCreate() {
    Application().CallProtected([this] {
        if (FOnCreate)
            FOnCreate(this);
    });
}

void TForm::changeEvent(QEvent *event) {
    // Qt gives the first activation's focus as a reactivation, which runs no entry handling; the
    // platform enters the first tab stop instead. The window is already active here, and Qt then
    // finds the focus given.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !FActivated) {
        FActivated = true;
        QWidget *first = ActiveControl();
        if (!first)
            first = FindNextControl(*this, nullptr, true, true, false);
        if (first)
            first->setFocus(Qt::TabFocusReason);
    }
    QWidget::changeEvent(event);
    // A maximized or full-screen form is placed by the window manager alone.
    if (event->type() == QEvent::WindowStateChange)
        StopCentring();
    // The frame is known by then in most cases: the form is centred in it before it is seen.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        KeepCentredUntilFramed();
}

void TForm::showEvent(QShowEvent *event) {
    if (!FShown && !event->spontaneous()) {
        FShown = true;
        if (FPosition == poScreenCenter)
            StartCentring();
    }
    QWidget::showEvent(event);
}

void TForm::hideEvent(QHideEvent *event) {
    // Shown again, the form stays where it was.
    StopCentring();
    QWidget::hideEvent(event);
}

// Under X11 the window manager frames the window only after it is mapped, on a busy machine even
// after the first activation, and the window system shows the steps on the way: the new frame at
// the screen's corner, first 1 x 1 and then with the window still at its own corner, before the
// manager puts the window into it and places it. The last steps can come with no event to the
// form at all (the frame grows around a window that stays where it is). So until the form is
// first hidden, its frame is looked at again after every event of the window system, and the form
// is centred again whenever the frame differs from the one it was centred with.
bool TForm::nativeEventFilter(const QByteArray &, void *, qintptr *) {
    if (!FCheckPosted) {
        FCheckPosted = true;
        // Queued, so that Qt has handled the event first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                FCheckPosted = false;
                KeepCentredUntilFramed();
            },
            Qt::QueuedConnection);
    }
    return false;
}

void TForm::StartCentring() {
    FCentring = true;
    QCoreApplication::instance()->installNativeEventFilter(this);
    CentreOnScreen();
}

void TForm::StopCentring() {
    if (!FCentring)
        return;
    FCentring = false;
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

QRect TForm::CentringArea() const {
    return screen()->geometry();
}

void TForm::CentreOnScreen() {
    const QRect screen = CentringArea();
    FCentredMargins = FrameMargins();
    const QSize frame = size().grownBy(FCentredMargins);
    const QPoint frameTopLeft(screen.left() + (screen.width() - frame.width()) / 2,
                              screen.top() + (screen.height() - frame.height()) / 2);
    // Placed by its own top left corner: the frame that the widget knows may be an older one.
    setGeometry(
        QRect(frameTopLeft + QPoint(FCentredMargins.left(), FCentredMargins.top()), size()));
}

void TForm::KeepCentredUntilFramed() {
    // A frame that does not hold the form yet is a step on the way. Moving the form keeps its
    // frame, and a frame that never changes (offscreen, no window manager) needs no second
    // centring.
    const QMargins margins = FrameMargins();
    if (FCentring && margins != FCentredMargins && margins.left() >= 0 && margins.top() >= 0 &&
        margins.right() >= 0 && margins.bottom() >= 0)
        CentreOnScreen();
}

QMargins TForm::FrameMargins() const {
    const QWindow *window = windowHandle();
    return window ? window->frameMargins() : QMargins();
}

TForm *FindForm(const QWidget &widget) {
    return qobject_cast<TForm *>(widget.window());
}

namespace {

bool CanTakeFocus(const QWidget &widget, const QWidget &window, bool tabStopsOnly) {
    const Qt::FocusPolicy policy = widget.focusPolicy();
    if (tabStopsOnly ? !(policy & Qt::TabFocus) : policy == Qt::NoFocus)
        return false;
    // A widget with a focus proxy hands the focus on; the proxy itself stands in the chain.
    return !widget.focusProxy() && widget.isEnabled() && widget.isVisibleTo(&window) &&
           widget.window() == &window;
}

} // namespace

QWidget *FindNextControl(const QWidget &container, const QWidget *current, bool forward,
                         bool tabStopsOnly, bool childrenOnly) {
    const QWidget &window = *container.window();
    const QWidget *start = current && container.isAncestorOf(current) ? current : &container;
    for (QWidget *widget = forward ? start->nextInFocusChain() : start->previousInFocusChain();
         widget != start;
         widget = forward ? widget->nextInFocusChain() : widget->previousInFocusChain()) {
        if (!widget)
            break;
        const bool inside =
            childrenOnly ? widget->parentWidget() == &container : container.isAncestorOf(widget);
        if (inside && CanTakeFocus(*widget, window, tabStopsOnly))
            return widget;
    }
    return nullptr;
}

void RequestNextControl(const QWidget &control) {
    if (TForm *form = FindForm(control))
        form->FocusNextControl();
}

bool AdvanceOnEnter(const QWidget &control, char16_t &key) {
    if (key != 13)
        return false;
    RequestNextControl(control);
    key = 0;
    return true;
}
