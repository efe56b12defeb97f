#pragma once
// A field's exit check: `check` runs when the focus leaves `field` for another control of the same
// window (Tab, Enter, a click), not when the window loses the focus to a message box or closes.
// The check may put the focus back into the field.
#include <functional>

class QWidget;

void whenLeaving(QWidget *field, std::function<void()> check);
