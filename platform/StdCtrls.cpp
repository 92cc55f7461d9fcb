// The standard input controls: how typed keys, clicks and changes of each Qt widget become the
// platform's steps and events.
#include "StdCtrls.h"

#include "AccessibleMemo.h"
#include "Application.h"
#include "Form.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <utility>

TCustomMemo::TCustomMemo(QWidget *parent) : QLineEdit(parent), TWinControl(this) {
    // Every typed character must come through the key-press step, and nothing may be inserted
    // past the typing limit, so neither an input method nor a drop may write into the text.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAcceptDrops(false);
    InstallMemoAccessibility();
    ApplyAlignment(taLeftJustify);
    connect(this, &QLineEdit::textChanged, this,
            [this] { Application().CallProtected([this] { Change(); }); });
}

void TCustomMemo::SetText(const QString &text) {
    // QLineEdit::setText with the same text would still move the caret.
    if (text != this->text())
        setText(text);
}

void TCustomMemo::ReplaceText(int start, int end, const QString &text) {
    if (isReadOnly())
        return;
    setSelection(start, end - start);
    if (text.isEmpty())
        del();
    else
        InsertLimited(text);
}

QRect TCustomMemo::CharacterRect(int offset) const {
    const QString shown = text();
    if (offset < 0 || offset >= shown.size())
        return {};
    // The caret's place is known; any other offset lies the width of the text between them away.
    const QFontMetrics metrics = fontMetrics();
    const int x = cursorRect().center().x() + metrics.horizontalAdvance(shown.left(offset)) -
                  metrics.horizontalAdvance(shown.left(cursorPosition()));
    const int width = std::max(metrics.horizontalAdvance(shown.at(offset)), 1);
    return {x, (height() - metrics.height()) / 2, width, metrics.height()};
}

void TCustomMemo::Change() {
    if (FOnChange)
        FOnChange(this);
}

void TCustomMemo::Click() {
    if (FOnClick)
        FOnClick(this);
}

void TCustomMemo::ApplyAlignment(TAlignment alignment) {
    static constexpr Qt::Alignment Horizontal[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    setAlignment(Horizontal[alignment] | Qt::AlignVCenter);
}

void TCustomMemo::focusInEvent(QFocusEvent *event) {
    // QLineEdit selects the whole text when Tab brings the focus; here selecting is the entry
    // handling's business, and a failed entry leaves the text unselected.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
        reason == Qt::ShortcutFocusReason) {
        QFocusEvent unselected(event->type(), Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&unselected);
    } else {
        QLineEdit::focusInEvent(event);
    }
    FocusIn(*event);
}

void TCustomMemo::focusOutEvent(QFocusEvent *event) {
    QLineEdit::focusOutEvent(event);
    FocusOut(*event);
}

void TCustomMemo::keyPressEvent(QKeyEvent *event) {
    event->accept();
    if (!RunKeyDown(*event))
        return;
    char16_t key = KeyChar(*event);
    if (key != 0) {
        if (RunKeyPress(key))
            TypeChar(key);
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        PasteLimited();
        return;
    }
    // Text that comes with no character would bypass the key-press step: Alt with a letter, a
    // character beyond 16 bits (two units), a formatting mark after Ctrl+Shift. Only the editing
    // keys, whose text is empty or a control character, go on to the edit.
    const QString text = event->text();
    if (!text.isEmpty() && IsPrintable(text.front().unicode()))
        return;
    QLineEdit::keyPressEvent(event);
}

void TCustomMemo::TypeChar(char16_t key) {
    switch (key) {
    case CharCopy:
        copy();
        return;
    case CharBackspace:
        if (!isReadOnly())
            backspace();
        return;
    case CharPaste:
        PasteLimited();
        return;
    case CharCut:
        if (!isReadOnly())
            cut();
        return;
    case CharUndo:
        if (!isReadOnly())
            undo();
        return;
    default:
        // One line only: Enter and the other control characters insert nothing.
        if (IsPrintable(key))
            InsertLimited(QString(QChar(key)));
        return;
    }
}

void TCustomMemo::InsertLimited(const QString &text) {
    if (isReadOnly() || text.isEmpty())
        return;
    qsizetype room = text.size();
    if (FMaxLength > 0)
        room = std::min(room, FMaxLength - (this->text().size() - selectedText().size()));
    // A character of two units that does not fit whole stays out, rather than half of it.
    if (room > 0 && room < text.size() && text[room - 1].isHighSurrogate() &&
        text[room].isLowSurrogate())
        --room;
    if (room > 0)
        insert(text.left(room));
}

void TCustomMemo::PasteLimited() {
    InsertLimited(QGuiApplication::clipboard()->text());
}

void TCustomMemo::mousePressEvent(QMouseEvent *event) {
    FClickPending = event->button() == Qt::LeftButton;
    QLineEdit::mousePressEvent(event);
}

void TCustomMemo::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::MiddleButton) {
        // Qt's own paste of the X11 selection would pass the typing limit by.
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (clipboard->supportsSelection() && !isReadOnly()) {
            deselect();
            InsertLimited(clipboard->text(QClipboard::Selection));
        }
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && std::exchange(FClickPending, false) &&
        rect().contains(event->position().toPoint()))
        Application().CallProtected([this] { Click(); });
}

void TCustomMemo::contextMenuEvent(QContextMenuEvent *event) {
    // The edit's own menu, with the paste held to the typing limit; Qt's standard menu pastes
    // past it.
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool editable = !isReadOnly();
    const bool selection = hasSelectedText();
    menu->addAction(QLineEdit::tr("&Undo"), this, &QLineEdit::undo)
        ->setEnabled(editable && isUndoAvailable());
    menu->addSeparator();
    menu->addAction(QLineEdit::tr("Cu&t"), this, &QLineEdit::cut)
        ->setEnabled(editable && selection);
    menu->addAction(QLineEdit::tr("&Copy"), this, &QLineEdit::copy)->setEnabled(selection);
    menu->addAction(QLineEdit::tr("&Paste"), this, [this] { PasteLimited(); })
        ->setEnabled(editable && !QGuiApplication::clipboard()->text().isEmpty());
    menu->addAction(QLineEdit::tr("Delete"), this, &QLineEdit::del)
        ->setEnabled(editable && selection);
    menu->addSeparator();
    menu->addAction(QLineEdit::tr("Select All"), this, &QLineEdit::selectAll)
        ->setEnabled(selectedText().size() < text().size());
    menu->popup(event->globalPos());
}

TComboBox::TComboBox(QWidget *parent) : QComboBox(parent), TWinControl(this) {
    connect(this, &QComboBox::currentIndexChanged, this,
            [this] { Application().CallProtected([this] { Change(); }); });
}

void TComboBox::Change() {
    if (FOnChange)
        FOnChange(this);
}

void TComboBox::focusInEvent(QFocusEvent *event) {
    QComboBox::focusInEvent(event);
    FocusIn(*event);
}

void TComboBox::focusOutEvent(QFocusEvent *event) {
    QComboBox::focusOutEvent(event);
    FocusOut(*event);
}

void TComboBox::keyPressEvent(QKeyEvent *event) {
    event->accept();
    if (!RunKeyDown(*event))
        return;
    char16_t key = KeyChar(*event);
    if (key == 0) {
        QComboBox::keyPressEvent(event);
        return;
    }
    const char16_t typed = key;
    if (!RunKeyPress(key))
        return;
    if (key == typed) {
        QComboBox::keyPressEvent(event);
        return;
    }
    QKeyEvent changed(event->type(), Qt::Key_unknown, event->modifiers(), QString(QChar(key)));
    QComboBox::keyPressEvent(&changed);
}

TCheckBox::TCheckBox(QWidget *parent) : QCheckBox(parent), TWinControl(this) {
    connect(this, &QAbstractButton::clicked, this,
            [this] { Application().CallProtected([this] { Click(); }); });
}

void TCheckBox::SetAlignment(TAlignment alignment) {
    FAlignment = alignment;
    update();
}

void TCheckBox::Click() {
    if (FOnClick)
        FOnClick(this);
}

bool TCheckBox::hitButton(const QPoint &pos) const {
    return rect().contains(pos);
}

void TCheckBox::paintEvent(QPaintEvent *event) {
    if (FAlignment != taLeftJustify) {
        QCheckBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    const QRect contents = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    const QRect focus = style()->subElementRect(QStyle::SE_CheckBoxFocusRect, &option, this);
    // The box and the text swap places; the text itself keeps reading left to right, which a
    // right-to-left layout direction would not keep for its trailing colon.
    QStyleOptionButton part = option;
    part.rect = QStyle::visualRect(Qt::RightToLeft, rect(), indicator);
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, part);
    part.rect = QStyle::visualRect(Qt::RightToLeft, rect(), contents);
    painter.drawControl(QStyle::CE_CheckBoxLabel, part);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect frame;
        frame.QStyleOption::operator=(option);
        frame.rect = focus.translated(part.rect.left() - contents.left(), 0);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
    }
}

void TCheckBox::focusInEvent(QFocusEvent *event) {
    QCheckBox::focusInEvent(event);
    FocusIn(*event);
}

void TCheckBox::focusOutEvent(QFocusEvent *event) {
    QCheckBox::focusOutEvent(event);
    FocusOut(*event);
}

void TCheckBox::keyPressEvent(QKeyEvent *event) {
    event->accept();
    if (!RunKeyDown(*event))
        return;
    const int key = event->key();
    if (key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down) {
        // Qt would move along the whole tab chain, out of the container.
        const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
        if (QWidget *container = parentWidget())
            if (QWidget *next = FindNextControl(*container, this, forward, false, true))
                next->setFocus(Qt::OtherFocusReason);
        return;
    }
    char16_t typed = KeyChar(*event);
    if (typed != 0 && !RunKeyPress(typed))
        return;
    QCheckBox::keyPressEvent(event);
}
