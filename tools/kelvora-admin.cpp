// kelvora-admin: creates a database, sets passwords, marks supervisors, releases number
// reservations (see Admin::usage()) and fills a new database with the demo firm (DemoCommand). This file only adds the console: the password is read from the
// terminal without echo, or as one line of standard input when that is not a terminal.
#include "data/Admin.h"
#include "data/firm/DemoCommand.h"

#include <QCoreApplication>
#include <QTextStream>

#include <csignal>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

termios savedTerminal;
volatile std::sig_atomic_t echoHidden = 0;

void restoreEcho()
{
    if (echoHidden) {
        tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
        echoHidden = 0;
    }
}

// Ctrl-C at a password prompt must not leave the terminal without echo.
extern "C" void interrupted(int signal)
{
    restoreEcho();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

QString readLine()
{
    std::string line;
    std::getline(std::cin, line);
    if (!line.empty() && line.back() == '\r') { line.pop_back(); }
    return QString::fromStdString(line);
}

QString readHidden(const QString &prompt)
{
    std::cerr << prompt.toStdString() << std::flush;
    tcgetattr(STDIN_FILENO, &savedTerminal);
    termios quiet = savedTerminal;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    echoHidden = 1;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    const QString line = readLine();
    restoreEcho();
    std::cerr << std::endl;
    return line;
}

QString readNewPassword(const QString &user)
{
    if (!isatty(STDIN_FILENO)) { return readLine(); }
    const QString first = readHidden(QStringLiteral("Password baru untuk %1: ").arg(user));
    if (first.isEmpty()) { return first; }  // refused by the caller; no point asking again
    if (readHidden(QStringLiteral("Ulangi password: ")) != first) {
        throw Admin::Error(QStringLiteral("Kedua password tidak sama; password tidak diubah."));
    }
    return first;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::signal(SIGINT, interrupted);
    std::signal(SIGTERM, interrupted);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool help = arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))
                      || arguments.value(0) == u"help";
    if (!help && DemoCommand::isDemo(arguments)) { return DemoCommand::run(arguments, out, err); }
    const int rc = Admin::run(arguments, readNewPassword, out, err);
    if (help) { out << "\nData contoh:\n" << DemoCommand::usage() << Qt::flush; }
    return rc;
}
