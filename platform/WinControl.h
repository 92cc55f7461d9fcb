// What the program's input controls share over their Qt widget: the tab stop, the entry and exit
// handling that runs only for real moves of the focus inside a window, and the key-down and
// key-press steps. Every step that raises an event runs through the application's error box.
#pragma once

#include "Events.h"

#include <QWidget>

#include <cstdint>

class QFocusEvent;
class QKeyEvent;

/// How a control aligns its text.
enum TAlignment : uint8_t { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

/// The control characters that keys type, as the platform's character message carries them.
inline constexpr char16_t CharCopy = 3;      ///< Ctrl+C
inline constexpr char16_t CharBackspace = 8; ///< Backspace
inline constexpr char16_t CharTab = 9;       ///< Tab
inline constexpr char16_t CharLineFeed = 10; ///< Ctrl+Enter
inline constexpr char16_t CharEnter = 13;    ///< Enter, a carriage return
inline constexpr char16_t CharPaste = 22;    ///< Ctrl+V
inline constexpr char16_t CharCut = 24;      ///< Ctrl+X
inline constexpr char16_t CharUndo = 26;     ///< Ctrl+Z
inline constexpr char16_t CharEscape = 27;   ///< Escape
inline constexpr char16_t CharDelete = 127;  ///< DEL, typed by Ctrl+Backspace

/// Whether a character is text to insert rather than a control character (below 32, or DEL).
inline bool IsPrintable(char16_t c) {
    return c >= u' ' && c != CharDelete;
}

/// The character that a key press types, as the platform's character message would carry it:
/// Ctrl with a letter gives the control character (Ctrl+V CharPaste), Backspace CharBackspace,
/// Enter CharEnter, Escape CharEscape, the keypad's decimal key the regional decimal separator
/// whatever the keyboard layout; 0 for keys that type nothing (arrows, Delete, function keys, Alt
/// combinations).
char16_t KeyChar(const QKeyEvent &event);

/// Whether a focus change is a move of the focus inside a window, rather than the window losing or
/// regaining the activation or a popup menu taking the focus for a while.
bool IsFocusMove(Qt::FocusReason reason);

class TWinControl {
public:
    TWinControl(const TWinControl &) = delete;
    TWinControl &operator=(const TWinControl &) = delete;

    /// Whether Tab, Shift+Tab and the next-control request stop at the control.
    bool TabStop() const;
    void SetTabStop(bool tabStop);

    const TNotifyEvent &OnEnter() const { return FOnEnter; }
    void SetOnEnter(TNotifyEvent handler) { FOnEnter = std::move(handler); }
    const TNotifyEvent &OnExit() const { return FOnExit; }
    void SetOnExit(TNotifyEvent handler) { FOnExit = std::move(handler); }
    const TKeyPressEvent &OnKeyPress() const { return FOnKeyPress; }
    void SetOnKeyPress(TKeyPressEvent handler) { FOnKeyPress = std::move(handler); }
    const TKeyEvent &OnKeyDown() const { return FOnKeyDown; }
    void SetOnKeyDown(TKeyEvent handler) { FOnKeyDown = std::move(handler); }

protected:
    explicit TWinControl(QWidget *control) : FControl(*control) {}
    ~TWinControl() = default;

    /// Entry handling, once the focus has come to the control; raises OnEnter.
    virtual void DoEnter();
    /// Exit handling, once the focus has gone elsewhere; raises OnExit.
    virtual void DoExit();
    /// The key-press step of a typed character; raises OnKeyPress. Setting the key to 0 discards
    /// it.
    virtual void KeyPress(char16_t &key);
    /// The key-down step; raises OnKeyDown.
    virtual void KeyDown(int key, Qt::KeyboardModifiers shift);
    /// Runs on the destination of a move of the focus whose exit handling showed an error box, in
    /// place of the entry handling that the box dropped.
    virtual void EntryDropped() {}

    /// Called by the widget's focusInEvent and focusOutEvent after Qt's own handling.
    void FocusIn(const QFocusEvent &event);
    void FocusOut(const QFocusEvent &event);

    /// Runs the key-down step; false when it raised an error, and the key then goes no further.
    bool RunKeyDown(const QKeyEvent &event);
    /// Runs the key-press step on the character; false when it raised an error or discarded the
    /// character.
    bool RunKeyPress(char16_t &key);

    QWidget &Control() const { return FControl; }

private:
    QWidget &FControl;
    // Set by every focus-in: a control that never got the focus, because a notification of the
    // move moved it again, has nothing to leave.
    bool FFocused = false;
    TNotifyEvent FOnEnter;
    TNotifyEvent FOnExit;
    TKeyPressEvent FOnKeyPress;
    TKeyEvent FOnKeyDown;
};
