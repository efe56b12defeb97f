/*
 * Small factories for common dialog widgets, each created with `parent` as its owner. An empty
 * name leaves buttons and labels unnamed. codeEdit adds setUpperCase to a plain edit, display
 * returns a disabled edit, and number builds a NumEdit with the given decimals.
 */
#include "platform/ui/Controls.h"

#include "platform/ui/NumEdit.h"
#include "platform/ui/UpperCase.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QPushButton *button(const QString &caption, QWidget *parent, const QString &name)
{
    auto *b = new QPushButton(caption, parent);
    if (!name.isEmpty()) { b->setObjectName(name); }
    // With auto-default off, the button does not become the dialog's default button when it gets
    // focus.
    b->setAutoDefault(false);
    return b;
}

QLineEdit *edit(QWidget *parent, const QString &name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    // A maxLength of zero or less keeps QLineEdit's own limit.
    if (maxLength > 0) { e->setMaxLength(maxLength); }
    return e;
}

QLineEdit *codeEdit(QWidget *parent, const QString &name, int maxLength)
{
    QLineEdit *e = edit(parent, name, maxLength);
    setUpperCase(e);
    return e;
}

QLineEdit *display(QWidget *parent, const QString &name, int maxLength)
{
    QLineEdit *e = edit(parent, name, maxLength);
    e->setEnabled(false);
    return e;
}

QLabel *label(const QString &text, QWidget *parent, const QString &name)
{
    auto *l = new QLabel(text, parent);
    if (!name.isEmpty()) { l->setObjectName(name); }
    return l;
}

NumEdit *number(QWidget *parent, const QString &name, int decimals)
{
    auto *n = new NumEdit(parent, decimals);
    n->setObjectName(name);
    return n;
}
