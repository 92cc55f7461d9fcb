// The single-handler events of the controls: each event holds at most one handler, which gets the
// control that raised it and, for the key events, the key.
#pragma once

#include <QObject>

#include <functional>

/// A plain notification: OnChange, OnEnter, OnExit, OnClick, OnCreate.
using TNotifyEvent = std::function<void(QObject *sender)>;

/// OnKeyPress: a typed character. The handler may change it, or discard it by setting it to 0.
using TKeyPressEvent = std::function<void(QObject *sender, char16_t &key)>;

/// OnKeyDown: a key going down, as a Qt::Key code with the modifiers held.
using TKeyEvent = std::function<void(QObject *sender, int key, Qt::KeyboardModifiers shift)>;
