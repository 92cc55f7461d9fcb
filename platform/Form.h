// The form: a top-level window with the active control, the next-control request that Enter
// uses, the focus to the first tab stop on the first activation, the place where it first shows,
// and the creation handler.
#pragma once

#include "Events.h"

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QWidget>

#include <cstdint>

/// Leaves the control out of the next-control request, so that Enter in a field moves past it;
/// Tab, Shift+Tab and a mnemonic still reach it.
void PassOverOnNextControl(QWidget &control);

/// Where a form shows first: where it was placed, or centred on its screen.
enum TPosition : uint8_t { poDesigned = 0, poScreenCenter = 1 };

class TForm : public QWidget, private QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit TForm(QWidget *parent = nullptr);
    ~TForm() override;

    /// The control that has the focus or, while another window is active, had it last; the
    /// destination of a move of the focus from the moment the move begins.
    QWidget *ActiveControl() const { return focusWidget(); }

    /// The next-control request: focuses the next control after the active one in the tab order
    /// that can take the focus and is a tab stop, wrapping from the last to the first. The move,
    /// with its exit and entry handling, is complete when this returns. Controls marked with
    /// PassOverOnNextControl are passed over.
    void FocusNextControl();

    TPosition Position() const { return FPosition; }
    /// Takes effect when the form is first shown.
    void SetPosition(TPosition position) { FPosition = position; }

    const TNotifyEvent &OnCreate() const { return FOnCreate; }
    void SetOnCreate(TNotifyEvent handler) { FOnCreate = std::move(handler); }

protected:
    /// Raises OnCreate; the derived form calls it once every control is in place with its
    /// settings and handlers. An error in the handler goes to the error box, and creation goes on.
    void DoCreate();

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    /// The part of its screen that the form is centred in: the whole screen.
    virtual QRect CentringArea() const;
    void changeEvent(QEvent *event) override;

private:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    void StartCentring();
    void StopCentring();
    /// Centres the form, frame included as far as it is known, in CentringArea.
    void CentreOnScreen();
    void KeepCentredUntilFramed();
    /// How far the window manager's frame stands out of the form on each side, as the window
    /// system has it now.
    QMargins FrameMargins() const;

    bool FActivated = false;
    TPosition FPosition = poDesigned;
    bool FShown = false;
    bool FCentring = false;
    bool FCheckPosted = false;
    QMargins FCentredMargins;
    TNotifyEvent FOnCreate;
};

/// The form that holds a widget, or nullptr when it stands on none.
TForm *FindForm(const QWidget &widget);

/// The control after (or, backward, before) current among those inside container that can take
/// the focus, in tab order and wrapping. With tabStopsOnly, only tab stops count; with
/// childrenOnly, only the container's direct children. Disabled and hidden controls, and controls
/// in disabled or hidden containers, never count. nullptr when there is no other such control.
QWidget *FindNextControl(const QWidget &container, const QWidget *current, bool forward,
                         bool tabStopsOnly, bool childrenOnly);

/// The request of a control to its form to move the focus on; a control on no form keeps it.
void RequestNextControl(const QWidget &control);

/// Enter acting as Tab in a choice control: for Enter (13), the next-control request, and the key
/// discarded (set to 0) whether or not the control stands on a form. Returns whether it was Enter.
bool AdvanceOnEnter(const QWidget &control, char16_t &key);
