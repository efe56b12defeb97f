#pragma once
// Every message box of the program goes through here. The program installs a widget handler,
// tests install a recorder that answers; without a handler the text goes to stderr and the
// default button is the answer.
#include "platform/db/DbError.h"

#include <QString>
#include <functional>

namespace Messages {

enum class Icon { None, Information, Warning, Error, Question, Stop };
enum Button { Ok = 0x1, Cancel = 0x2, Yes = 0x4, No = 0x8 };

struct Message {
    QString text;
    QString title;
    Icon icon = Icon::Information;
    int buttons = Ok;
    Button defaultButton = Ok;
};

using Handler = std::function<Button(const Message &)>;

// Installs `h` and returns the one it replaces.
Handler setHandler(Handler h);

Button show(const Message &m);
// Plain information message with an OK button ("Proses Gagal !").
void info(const QString &text, const QString &title = QString());
void warning(const QString &text, const QString &title = QString());
void error(const QString &text, const QString &title = QString());
// Yes/No question; `defaultYes` false makes No the default, as for deletions and leaving.
bool ask(const QString &text, const QString &title = QString(), bool defaultYes = false,
         Icon icon = Icon::Question);

// How a window tells a database failure.
struct DbFailure {
    QString place;                               // the window and its step, for the log
    QString message;                             // the window's own text ("Proses Gagal !"); empty for none
    DbError::Work work = DbError::Work::Change;  // what failed: a change or a read
    Icon icon = Icon::Error;
    QString title;
};
// The one way a database failure reaches the user: the window's own message with the reason the
// user can act on in a line of its own (DbError::userReason), or the reason alone when the window
// has no message. The log (kelvora.db) gets the place, where the database failed, its code and
// its own text.
void dbFailure(const DbError &e, const DbFailure &how);

} // namespace Messages
