// The platform's standard input controls over Qt widgets, with the behaviour that the program's
// controls build on: a memo-like single-line edit, a combo box and a check box.
#pragma once

#include "WinControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

/// A memo held to one line: the text can be aligned, never wraps and scrolls sideways. The typing
/// limit applies to what the user types and pastes, counted on the whole text, and never cuts a
/// text that the program sets. Each typed character passes the key-press step before the edit
/// sees it; Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z arrive there as the characters 3, 22, 24 and 26,
/// which the edit turns into copy, paste, cut and undo.
class TCustomMemo : public QLineEdit, public TWinControl {
    Q_OBJECT

public:
    explicit TCustomMemo(QWidget *parent = nullptr);

    QString Text() const { return text(); }
    /// Replaces the text if it differs, raising OnChange; the typing limit does not apply.
    void SetText(const QString &text);

    /// Replaces the characters from start to end with as much of the text as the typing limit
    /// leaves room for, as a paste over them would; a read-only memo keeps its text.
    void ReplaceText(int start, int end, const QString &text);
    /// Where the character at the offset shows, in the memo's coordinates; empty past the text.
    QRect CharacterRect(int offset) const;

    /// The most characters that the user may type or paste; 0 for no limit.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int maxLength) { FMaxLength = maxLength; }

    const TNotifyEvent &OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent handler) { FOnChange = std::move(handler); }
    /// Raised for a press and release of the left mouse button inside the control.
    const TNotifyEvent &OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent handler) { FOnClick = std::move(handler); }

protected:
    /// Raises OnChange, once for every change of the text.
    virtual void Change();
    /// Raises OnClick.
    virtual void Click();

    /// Shows the text with the given alignment.
    void ApplyAlignment(TAlignment alignment);

    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    /// What the edit does with a typed character that came through the key-press step.
    void TypeChar(char16_t key);
    /// Inserts at the caret over the selection as much of the text as the limit leaves room for.
    void InsertLimited(const QString &text);
    void PasteLimited();

    int FMaxLength = 0;
    bool FClickPending = false;
    TNotifyEvent FOnChange;
    TNotifyEvent FOnClick;
};

/// The combo box. OnChange is raised for each change of the selected item.
class TComboBox : public QComboBox, public TWinControl {
    Q_OBJECT

public:
    explicit TComboBox(QWidget *parent = nullptr);

    const TNotifyEvent &OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent handler) { FOnChange = std::move(handler); }

protected:
    /// Raises OnChange.
    virtual void Change();

    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TNotifyEvent FOnChange;
};

/// The check box. The whole control takes a click; OnClick is raised for each change of the tick
/// by the user (mouse click or Space). The arrow keys move the focus to the next (Right, Down) or
/// previous (Left, Up) control of the same container that can take the focus, tab stop or not,
/// wrapping. With taLeftJustify the text stands on the left and the box on the right.
class TCheckBox : public QCheckBox, public TWinControl {
    Q_OBJECT

public:
    explicit TCheckBox(QWidget *parent = nullptr);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);

    const TNotifyEvent &OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent handler) { FOnClick = std::move(handler); }

protected:
    /// Raises OnClick.
    virtual void Click();

    bool hitButton(const QPoint &pos) const override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TAlignment FAlignment = taRightJustify;
    TNotifyEvent FOnClick;
};
