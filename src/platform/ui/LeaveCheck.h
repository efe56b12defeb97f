#pragma once
// Exit and entry checks of fields, run only for what the user does. A field counts as left (or
// entered) by the user when the focus moves because of the user's key or click: Tab or Backtab, the
// window's Enter that moves to the next control, a click on another control, a button's Alt letter.
// Focus moves made by the program never run a check: a window opened or maximised, a window
// closing, a message box coming and going, a panel shown or hidden, a check putting the focus back.
#include <functional>

class QWidget;

// `check` runs after the user left `field` for another control of the same window. It may put
// the focus back into the field.
void whenLeaving(QWidget *field, std::function<void()> check);

// `check` runs after the user entered `field` from another control of the same window.
void whenEntering(QWidget *field, std::function<void()> check);

// While it lives, focus moves away from `from` are the user's: the window's Enter and a button's
// Alt letter use it around the move they make for the user.
class UserFocusMove {
public:
    explicit UserFocusMove(QWidget *from);
    ~UserFocusMove();
    UserFocusMove(const UserFocusMove &) = delete;
    UserFocusMove &operator=(const UserFocusMove &) = delete;

private:
    QWidget *m_previous;
};
