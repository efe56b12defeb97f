#include "platform/ui/KeyNav.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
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
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) { return false; }
    auto *target = static_cast<QWidget *>(watched);
    // A key the control ignores travels on to its parents; the window takes it only at the control.
    if (target->window()->focusWidget() != target || !belongsToWindow(target)) { return false; }
    auto *key = static_cast<QKeyEvent *>(event);
    if (m_preview && m_preview(key)) { return true; }
    return isEnter(key) && handleEnter(target);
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
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}
