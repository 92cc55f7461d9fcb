// The shared focus and key steps of the input controls.
#include "WinControl.h"

#include "Application.h"
#include "Conversions.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>

namespace {

// The destination of a move of the focus during whose exit handling an error box showed. The box
// takes the focus, so the entry handling still pending for the move is dropped; Qt delivers that
// entry anyway when the box was closed before it got the activation.
QPointer<QWidget> DroppedEntry;

} // namespace

char16_t KeyChar(const QKeyEvent &event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool control = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    const int key = event.key();
    if (modifiers & Qt::MetaModifier)
        return 0;
    // Ctrl with Alt is AltGr, which types what the layout gives; Alt alone types nothing.
    if (control && !alt) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return static_cast<char16_t>(key - Qt::Key_A + 1);
        if (key == Qt::Key_Backspace)
            return CharDelete;
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return CharLineFeed;
        return 0;
    }
    if (alt && !control)
        return 0;
    switch (key) {
    case Qt::Key_Backspace:
        return CharBackspace;
    case Qt::Key_Tab:
        return CharTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return CharEnter;
    case Qt::Key_Escape:
        return CharEscape;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        // The keypad's decimal key gives the point or the comma as the layout has it; numbers are
        // written with the regional separator.
        if (modifiers & Qt::KeypadModifier)
            return DecimalSeparator();
        break;
    default:
        break;
    }
    const QString text = event.text();
    if (text.size() == 1 && IsPrintable(text.front().unicode()))
        return text.front().unicode();
    return 0;
}

bool IsFocusMove(Qt::FocusReason reason) {
    switch (reason) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        return true;
    default:
        return false;
    }
}

bool TWinControl::TabStop() const {
    return FControl.focusPolicy() & Qt::TabFocus;
}

void TWinControl::SetTabStop(bool tabStop) {
    const int policy = FControl.focusPolicy();
    FControl.setFocusPolicy(
        static_cast<Qt::FocusPolicy>(tabStop ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
}

void TWinControl::DoEnter() {
    if (FOnEnter)
        FOnEnter(&FControl);
}

void TWinControl::DoExit() {
    if (FOnExit)
        FOnExit(&FControl);
}

void TWinControl::KeyPress(char16_t &key) {
    if (FOnKeyPress)
        FOnKeyPress(&FControl, key);
}

void TWinControl::KeyDown(int key, Qt::KeyboardModifiers shift) {
    if (FOnKeyDown)
        FOnKeyDown(&FControl, key, shift);
}

void TWinControl::FocusIn(const QFocusEvent &event) {
    FFocused = true;
    if (DroppedEntry == &FControl) {
        DroppedEntry = nullptr;
        return;
    }
    if (IsFocusMove(event.reason()))
        Application().CallProtected([this] { DoEnter(); });
}

void TWinControl::FocusOut(const QFocusEvent &event) {
    const bool focused = FFocused;
    FFocused = false;
    if (!focused || !IsFocusMove(event.reason()))
        return;
    DroppedEntry = nullptr;
    // Inside the focus-out Qt already names the destination as the focus widget.
    QPointer<QWidget> destination = QApplication::focusWidget();
    const unsigned boxes = Application().ErrorBoxCount();
    Application().CallProtected([this] { DoExit(); });
    if (Application().ErrorBoxCount() != boxes && destination != &FControl) {
        DroppedEntry = destination;
        if (auto *entered = dynamic_cast<TWinControl *>(destination.data()))
            entered->EntryDropped();
    }
}

bool TWinControl::RunKeyDown(const QKeyEvent &event) {
    return Application().CallProtected([&] { KeyDown(event.key(), event.modifiers()); });
}

bool TWinControl::RunKeyPress(char16_t &key) {
    return Application().CallProtected([&] { KeyPress(key); }) && key != 0;
}
