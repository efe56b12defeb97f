#pragma once
// The program's Messages handler: a QMessageBox with the message's text, title (the application
// name when none is given), icon, buttons and default button.
#include "platform/core/Messages.h"

void installWidgetMessages();
// The answer of one message box, for the handler and for anyone who wants a real box.
Messages::Button showMessageBox(const Messages::Message &m);
