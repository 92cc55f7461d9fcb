// The accessibility interface of the memo. Qt's own interface of a line edit calls a read-only
// edit editable as well, so that a screen reader announces a result field as a text to type in.
#include "AccessibleMemo.h"

#include "StdCtrls.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <algorithm>

namespace {

class TAccessibleMemo final : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface {
public:
    explicit TAccessibleMemo(TCustomMemo *memo)
        : QAccessibleWidget(memo, QAccessible::EditableText) {}

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface && !Memo().isReadOnly())
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = Memo().isReadOnly();
        state.editable = !state.readOnly;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value)
            return Memo().text();
        return QAccessibleWidget::text(type);
    }

    void setText(QAccessible::Text type, const QString &text) override {
        if (type == QAccessible::Value)
            Memo().ReplaceText(0, characterCount(), text);
        else
            QAccessibleWidget::setText(type, text);
    }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && Memo().hasSelectedText()) {
            *startOffset = Memo().selectionStart();
            *endOffset = Memo().selectionEnd();
        }
    }
    int selectionCount() const override { return Memo().hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int) override { Memo().deselect(); }
    void setSelection(int, int startOffset, int endOffset) override {
        Memo().setSelection(startOffset, endOffset - startOffset);
    }

    int cursorPosition() const override { return Memo().cursorPosition(); }
    void setCursorPosition(int position) override { Memo().setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override {
        return Memo().text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Memo().text().size()); }

    QRect characterRect(int offset) const override {
        const QRect shown = Memo().CharacterRect(offset);
        return shown.isEmpty() ? shown : shown.translated(Memo().mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint &point) const override {
        return Memo().cursorPositionAt(Memo().mapFromGlobal(point));
    }

    void scrollToSubstring(int startIndex, int endIndex) override {
        // The edit scrolls to show the caret: first the end, then the start.
        Memo().setCursorPosition(endIndex);
        Memo().setCursorPosition(startIndex);
    }

    QString attributes(int offset, int *startOffset, int *endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

    void deleteText(int startOffset, int endOffset) override {
        Memo().ReplaceText(startOffset, endOffset, {});
    }
    void insertText(int offset, const QString &text) override {
        Memo().ReplaceText(offset, offset, text);
    }
    void replaceText(int startOffset, int endOffset, const QString &text) override {
        Memo().ReplaceText(startOffset, endOffset, text);
    }

private:
    TCustomMemo &Memo() const { return *static_cast<TCustomMemo *>(widget()); }
};

QAccessibleInterface *MemoInterface(const QString &, QObject *object) {
    // Asked once for each class of the object's hierarchy, the most derived first.
    auto *memo = qobject_cast<TCustomMemo *>(object);
    return memo ? new TAccessibleMemo(memo) : nullptr;
}

} // namespace

void InstallMemoAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(MemoInterface);
        return true;
    }();
    (void)installed;
}
