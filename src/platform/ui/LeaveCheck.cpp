#include "platform/ui/LeaveCheck.h"

#include "platform/db/Logging.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWidget>

namespace {


// One watcher of the whole application tells the focus moves the user makes from those the
// program makes. Qt gives the same reason (Tab) to a Tab key and to the focus that leaves a hidden
// panel, so a Tab move counts only while the user's key is being handled; a click and an Alt
// letter have reasons of their own.
class FocusWatch : public QObject {
public:
    static FocusWatch &instance()
    {
        static FocusWatch *watch = [] {
            auto *w = new FocusWatch(qApp);
            qApp->installEventFilter(w);
            return w;
        }();
        return *watch;
    }

    // The control the user is moving away from, while the move is being made.
    QPointer<QWidget> movingFrom;
    // The control the user left last, and whether the control that got the focus then was
    // entered by the user; both describe the latest focus change only.
    QPointer<QWidget> leftByUser;
    QPointer<QWidget> enteredByUser;
    // A check is running: the focus it moves is the program's.
    bool checking = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && watched == QApplication::focusWidget()) {
                movingFrom = QApplication::focusWidget();
                // A key the control keeps for itself moves nothing; the mark must not outlive it.
                QTimer::singleShot(0, this, [this] { movingFrom = nullptr; });
            }
            break;
        }
        case QEvent::FocusOut:
            qCDebug(lcFocus) << "out" << watched << static_cast<QFocusEvent *>(event)->reason();
            if (watched->isWidgetType()) { focusLeft(static_cast<QWidget *>(watched), static_cast<QFocusEvent *>(event)->reason()); }
            break;
        case QEvent::FocusIn:
            qCDebug(lcFocus) << "in" << watched << static_cast<QFocusEvent *>(event)->reason();
            if (watched->isWidgetType()) {
                const bool user = m_userMoveOpen || isAlwaysUser(static_cast<QFocusEvent *>(event)->reason());
                enteredByUser = user && !checking ? static_cast<QWidget *>(watched) : nullptr;
                m_userMoveOpen = false;
            }
            break;
        default: break;
        }
        return false;
    }

private:
    explicit FocusWatch(QObject *parent) : QObject(parent) {}

    static bool isAlwaysUser(Qt::FocusReason reason) { return reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason; }

    void focusLeft(QWidget *w, Qt::FocusReason reason)
    {
        const bool tab = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        const bool user = !checking && (isAlwaysUser(reason) || (tab && movingFrom == w));
        leftByUser = user ? w : nullptr;
        enteredByUser = nullptr;
        m_userMoveOpen = user;
        if (user) { movingFrom = nullptr; }
    }

    bool m_userMoveOpen = false;   // the user's move left a control; the next one it enters is the user's
};

// Runs a check with the program owning every focus move it makes.
void runCheck(const std::function<void()> &check)
{
    FocusWatch &watch = FocusWatch::instance();
    const QScopedValueRollback<bool> quiet(watch.checking, true);
    check();
}

} // namespace

void whenLeaving(QWidget *field, std::function<void()> check)
{
    FocusWatch &watch = FocusWatch::instance();
    // focusChanged comes after the focus moved, so the check may move it back at once.
    QObject::connect(qApp, &QApplication::focusChanged, field,
                     [field, check = std::move(check), &watch](QWidget *old, QWidget *now) {
                         if (watch.checking || old != field || watch.leftByUser != field || !now
                             || now->window() != field->window()) {
                             return;
                         }
                         watch.leftByUser = nullptr;
                         runCheck(check);
                     });
}

void whenEntering(QWidget *field, std::function<void()> check)
{
    FocusWatch &watch = FocusWatch::instance();
    QObject::connect(qApp, &QApplication::focusChanged, field,
                     [field, check = std::move(check), &watch](QWidget *, QWidget *now) {
                         // A check of the control just left may have put the focus back already.
                         if (watch.checking || now != field || watch.enteredByUser != field
                             || QApplication::focusWidget() != field) {
                             return;
                         }
                         watch.enteredByUser = nullptr;
                         runCheck(check);
                     });
}

UserFocusMove::UserFocusMove(QWidget *from) : m_previous(FocusWatch::instance().movingFrom)
{
    FocusWatch::instance().movingFrom = from;
}

UserFocusMove::~UserFocusMove()
{
    FocusWatch::instance().movingFrom = m_previous;
}
