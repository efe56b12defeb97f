#pragma once
// Every message box of the program goes through here. The program installs a widget handler,
// tests install a recorder that answers; without a handler the text goes to stderr and the
// default button is the answer.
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

} // namespace Messages
