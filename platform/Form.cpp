// The form and the tab-order search of the next control.
#include "Form.h"

#include "Application.h"

#include <QEvent>
#include <QScreen>
#include <QShowEvent>

TForm::TForm(QWidget *parent) : QWidget(parent) {}

void TForm::FocusNextControl() {
    if (QWidget *next = FindNextControl(*this, ActiveControl(), true, true, false))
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
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        KeepCentredUntilFramed();
        // Framed or not, the frame is settled once the window is active.
        FCentring = false;
    }
}

void TForm::showEvent(QShowEvent *event) {
    if (!FShown && !event->spontaneous()) {
        FShown = true;
        if (FPosition == poScreenCenter) {
            FCentring = true;
            CentreOnScreen();
        }
    }
    QWidget::showEvent(event);
}

void TForm::moveEvent(QMoveEvent *event) {
    KeepCentredUntilFramed();
    QWidget::moveEvent(event);
}

void TForm::CentreOnScreen() {
    const QRect screen = this->screen()->geometry();
    FCentredFrame = frameGeometry().size();
    move(screen.left() + (screen.width() - FCentredFrame.width()) / 2,
         screen.top() + (screen.height() - FCentredFrame.height()) / 2);
}

void TForm::KeepCentredUntilFramed() {
    // Under X11 the window manager adds the frame only after the window is mapped: the window is
    // centred once more when its frame turns out to differ from the one it was centred with.
    if (FCentring && frameGeometry().size() != FCentredFrame) {
        FCentring = false;
        CentreOnScreen();
    }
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
