#pragma once
// The small controls the windows build their forms from, each made in one call. A name given
// becomes the object name, by which the windows' key handling and the tests find a control.
#include <QString>

class NumEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// A button that Enter never presses for its dialog: Enter moves to the next field.
QPushButton *button(const QString &caption, QWidget *parent, const QString &name = {});
// A text field; a maxLength of 0 leaves the length free.
QLineEdit *edit(QWidget *parent, const QString &name, int maxLength = 0);
// A code field: what is typed turns upper case.
QLineEdit *codeEdit(QWidget *parent, const QString &name, int maxLength);
// A field that only shows a value (disabled).
QLineEdit *display(QWidget *parent, const QString &name, int maxLength = 0);
QLabel *label(const QString &text, QWidget *parent, const QString &name = {});
NumEdit *number(QWidget *parent, const QString &name, int decimals = 2);
