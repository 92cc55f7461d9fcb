// What a user does to the window, as the window tests drive it: keys and typing into the widget
// that has the focus, clicks, and an amount typed over a field's whole text.
#pragma once

#include "NumberEdit.h"

#include <QApplication>
#include <QTest>

inline void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

inline void Type(const QString &text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
}

inline void Click(QWidget *widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
}

// Clicks into a field and selects its whole text, which the click itself leaves unselected.
inline void ClickAndSelect(TDWNumberEdit *field) {
    Click(field);
    field->selectAll();
}

// Types over the whole text of an input field and leaves it with Tab, as a user would.
inline void Commit(TDWNumberEdit *field, const QString &text) {
    ClickAndSelect(field);
    Type(text);
    Key(Qt::Key_Tab);
}
