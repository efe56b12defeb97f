#include "platform/ui/KeyNav.h"

#include "platform/ui/LeaveCheck.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {
const char *const kOptOutProperty = "kelvoraKeyNavOptOut";
}

KeyNav::KeyNav(QWidget *window, Preview preview)
    : QObject(window), m_window(window), m_preview(std::move(preview))
{
    // Keys go to the focused control first; only an application filter sees them before it.
    qApp->installEventFilter(this);
}

KeyNav *KeyNav::install(QWidget *window, Preview preview)
{
    return new KeyNav(window, std::move(preview));
}

void KeyNav::optOut(QWidget *widget, bool out)
{
    widget->setProperty(kOptOutProperty, out);
}

bool KeyNav::isEnter(const QKeyEvent *event)
{
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
           && mods == Qt::NoModifier;
}

bool KeyNav::eventFilter(QObject *watched, QEvent *event)
{
    const bool press = event->type() == QEvent::KeyPress;
    if ((!press && event->type() != QEvent::ShortcutOverride) || !watched->isWidgetType()) { return false; }
    auto *target = static_cast<QWidget *>(watched);
    // A key the control ignores travels on to its parents; the window takes it only at the control.
    if (target->window()->focusWidget() != target || !belongsToWindow(target)) { return false; }
    auto *key = static_cast<QKeyEvent *>(event);
    if (!press) {
        // A mnemonic of this window comes as a key press to the window itself, not as a shortcut
        // that needs the window to be the active one.
        if (!mnemonicButton(key)) { return false; }
        key->accept();
        return true;
    }
    if (m_preview && m_preview(key)) { return true; }
    if (isAltLetter(key)) {
        // Alt with a letter clicks the button that has it, or does nothing: it never types the letter.
        if (QAbstractButton *button = mnemonicButton(key)) { pressMnemonic(button); }
        return true;
    }
    return isEnter(key) && handleEnter(target);
}

bool KeyNav::isAltLetter(const QKeyEvent *event)
{
    return (event->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier && !event->text().isEmpty()
           && event->text().front().isPrint();
}

QAbstractButton *KeyNav::mnemonicButton(const QKeyEvent *event) const
{
    if (!isAltLetter(event)) { return nullptr; }
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(event->key())));
    for (QAbstractButton *button : m_window->findChildren<QAbstractButton *>()) {
        if (button->window() == m_window->window() && button->isVisibleTo(m_window) && button->isEnabled()
            && QKeySequence::mnemonic(button->text()) == pressed) {
            return button;
        }
    }
    return nullptr;
}

// A button reached by its Alt letter takes the focus first, as a click on it would: the field left
// runs its exit check, and the button's action sees the fields as after a click.
void KeyNav::pressMnemonic(QAbstractButton *button)
{
    if (button->focusPolicy() & Qt::ClickFocus) {
        const UserFocusMove move(QApplication::focusWidget());
        button->setFocus(Qt::ShortcutFocusReason);
    }
    if (button->isEnabled() && button->isVisibleTo(m_window)) { button->click(); }
}

bool KeyNav::belongsToWindow(const QWidget *w) const
{
    return w == m_window || m_window->isAncestorOf(w);
}

bool KeyNav::optedOut(const QWidget *w) const
{
    for (; w; w = w->parentWidget()) {
        if (w->property(kOptOutProperty).toBool()) { return true; }
        if (w == m_window) { break; }
    }
    return false;
}

bool KeyNav::handleEnter(QWidget *focus)
{
    if (optedOut(focus)) { return false; }
    if (auto *button = qobject_cast<QPushButton *>(focus)) {
        button->click();
        return true;
    }
    if (qobject_cast<QTextEdit *>(focus) || qobject_cast<QPlainTextEdit *>(focus)
        || qobject_cast<QAbstractItemView *>(focus)) {
        return false;
    }
    focusNext(focus);
    return true;
}

bool KeyNav::canTakeFocus(const QWidget *w) const
{
    return belongsToWindow(w) && w != m_window && (w->focusPolicy() & Qt::TabFocus)
           && !w->focusProxy() && w->isEnabled() && w->isVisibleTo(m_window);
}

void KeyNav::focusNext(QWidget *from)
{
    for (QWidget *w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (canTakeFocus(w)) {
            const UserFocusMove move(from);
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void setTabChain(std::initializer_list<QWidget *> chain)
{
    QWidget *previous = nullptr;
    for (QWidget *w : chain) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}
