#include "platform/ui/LeaveCheck.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QWidget>

namespace {
// While a check runs, the focus it puts back leaves the field the user was entering; that field
// was never really entered, so its own check stays quiet (no ping-pong between two fields).
bool checking = false;
}

void whenLeaving(QWidget *field, std::function<void()> check)
{
    // focusChanged comes after the focus moved, so the check may move it back at once.
    QObject::connect(qApp, &QApplication::focusChanged, field,
                     [field, check = std::move(check)](QWidget *old, QWidget *now) {
                         if (checking || old != field || !now || now->window() != field->window()) {
                             return;
                         }
                         const QScopedValueRollback<bool> quiet(checking, true);
                         check();
                     });
}
