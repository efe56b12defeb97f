#pragma once
// The keys of a whole window, in one event filter: Enter (Return or keypad Enter) moves the focus
// to the next control of the tab chain. A focused push button is clicked instead; multi-line edits
// and grids keep their Enter. A widget opts out (with everything inside it) by optOut().
// Alt with a button's underlined letter ("&Batal": Alt+B) focuses (as a click would) and clicks that button from every field of
// the window, whether or not the window is the active one (a window manager may leave none active
// after a message box closed, and an MDI child shares its frame window); when two buttons share
// the letter, the first one that is visible and enabled takes it. Alt with a letter no button has
// does nothing.
// The window may also see every key of its controls first (its key preview).
#include <QObject>
#include <functional>
#include <initializer_list>

class QAbstractButton;
class QKeyEvent;
class QWidget;

// Sets the tab chain to the widgets in the given order.
void setTabChain(std::initializer_list<QWidget *> chain);

class KeyNav : public QObject {
    Q_OBJECT
public:
    // Returns true when the window used the key; the control does not see it then.
    using Preview = std::function<bool(QKeyEvent *)>;

    // Lives as long as `window`.
    static KeyNav *install(QWidget *window, Preview preview = {});
    static void optOut(QWidget *widget, bool out = true);
    static bool isEnter(const QKeyEvent *event);

    // Moves the focus from `from` to the next control of the window's tab chain (wrapping).
    void focusNext(QWidget *from);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyNav(QWidget *window, Preview preview);
    bool belongsToWindow(const QWidget *w) const;
    bool optedOut(const QWidget *w) const;
    bool handleEnter(QWidget *focus);
    // Alt with a printable key: a button's mnemonic, never text.
    static bool isAltLetter(const QKeyEvent *event);
    // The button of the window whose mnemonic `event` is (Alt and its letter); null for none.
    QAbstractButton *mnemonicButton(const QKeyEvent *event) const;
    void pressMnemonic(QAbstractButton *button);
    bool canTakeFocus(const QWidget *w) const;

    QWidget *m_window;
    Preview m_preview;
};
