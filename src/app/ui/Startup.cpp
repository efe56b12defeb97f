/*
 * Starts the desktop program. run checks for --help and for a display before any application
 * object exists, then registers every procedure and window, parses --database, shows the splash,
 * and creates the main window and the data module behind the globals FrUtama and DM. It connects,
 * may offer a demo firm and ask the first SA password, and only then enters the event loop.
 * KelvoraApplication catches errors thrown while events are delivered, so a failing window does
 * not end the program. On the way out the main window is destroyed before the data module.
 */
#include "app/ui/Startup.h"

#include "data/MyModul.h"
#include "data/MyProcedure.h"
#include "data/Users.h"
#include "data/firm/FirmGenerator.h"
#include "data/procedures/Procedures.h"
#include "items/ItemWindows.h"
#include "masters/MasterKinds.h"
#include "platform/core/Messages.h"
#include "platform/db/DbError.h"
#include "platform/db/Logging.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Skin.h"
#include "prints/PrintWindows.h"
#include "receivables/ReceivableWindows.h"
#include "reports/ReportWindows.h"
#include "shell/FrmPasswordSA.h"
#include "shell/FrmUtama.h"
#include "shell/WindowRegistry.h"
#include "shell/frmSplash.h"
#include "trading/FrmDocument.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QTextStream>
#include <memory>

namespace {

// Printed to stdout for --help and, after the parser's error, to stderr for a bad command line.
const char *const kUsage =
    "Usage: kelvora [--database URL]\n"
    "\n"
    "  --database URL   the database to open:\n"
    "                     sqlite:/path/file.sqlite\n"
    "                     postgresql://user@host:port/dbname\n"
    "  -h, --help       show this text\n"
    "\n"
    "Without --database the program takes KELVORA_DATABASE, else the value \"database\" of\n"
    "its settings file (organisation Kelvora), else the embedded database\n"
    "$XDG_DATA_HOME/kelvora/kelvora.sqlite, which is created on first use.\n"
    "A PostgreSQL password comes from ~/.pgpass or PGPASSFILE, never from the URL.\n";

// Printed to stderr, with exit code 2, when hasDisplay finds none.
const char *const kNoDisplay =
    "kelvora: no display. Kelvora is a desktop program; start it under a graphical session,\n"
    "or on a machine without one through a virtual display:\n"
    "  xvfb-run -a kelvora [--database URL]\n";

// Errors a window leaves to the program go to one message box and to the log; the program goes on.
class KelvoraApplication : public QApplication {
public:
    using QApplication::QApplication;
    // DbError is caught before std::exception, so it gets the database failure message rather than
    // the plain one. Both paths return false, so the event counts as not handled and the event
    // loop keeps running.
    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const DbError &e) {
            // What windows leave to the program are mostly the reads of reports and lists.
            Messages::dbFailure(e, {.place = placeOf(receiver), .work = DbError::Work::Read});
        } catch (const std::exception &e) {
            const QString text = QString::fromLocal8Bit(e.what());
            qCWarning(lcProgram).noquote() << placeOf(receiver) + QStringLiteral(": ") + text;
            Messages::error(text);
        }
        return false;
    }

private:
    // A QPushButton named "ok" gives "QPushButton ok"; an unnamed one gives "QPushButton"; a null
    // receiver gives "program".
    static QString placeOf(const QObject *receiver)
    {
        const QString name = receiver ? receiver->objectName() : QString();
        const QString kind = receiver ? QString::fromLatin1(receiver->metaObject()->className()) : QStringLiteral("program");
        return name.isEmpty() ? kind : kind + u' ' + name;
    }
};

// Reads raw argv because it runs before the application exists, so --help works even without a
// display.
bool wantsHelp(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--help" || arg == "-h") { return true; }
    }
    return false;
}

// A -platform argument counts as a display because it names the platform to use; otherwise any one
// of the three variables is enough.
bool hasDisplay(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "-platform") { return true; }
    }
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QString cannotOpenMessage(const QString &database)
{
    return QStringLiteral("Database tidak dapat dibuka: ") + database;
}

void cannotOpen(const QString &database, const QString &reason)
{
    Messages::error(cannotOpenMessage(database) + u'\n' + reason);
}

// Empty text means the embedded default, whose folder is created first so the SQLite file can be
// made in it. On a parse failure the error is shown here and nullopt tells the caller to stop.
std::optional<DatabaseUrl> databaseUrl(const QString &text)
{
    if (text.isEmpty()) {
        const DatabaseUrl url = DatabaseUrl::embeddedDefault();
        QDir().mkpath(QFileInfo(url.path).absolutePath());
        return url;
    }
    QString error;
    std::optional<DatabaseUrl> url = DatabaseUrl::parse(text, &error);
    if (!url) { cannotOpen(DatabaseUrl::shown(text), error); }
    return url;
}

void createPreviewWindow()
{
}

// Example: a 1280x800 window with 1366x728 of room is too tall, so it opens maximized. An unknown
// screen gives an invalid size and a plain show.
void showMainWindow(TFrUtama &window)
{
    const QSize room = window.screen() ? window.screen()->availableGeometry().size() : QSize();
    if (room.isValid() && (room.width() < window.width() || room.height() < window.height())) {
        window.showMaximized();
    } else {
        window.show();
    }
}

// A SQLite database the program is about to create (the embedded default or a new file).
bool isNewSqliteDatabase(const QString &argument)
{
    // A parse failure gives nullopt and so false. This must be asked before connecting, since the
    // file exists once the connection is open.
    const QString text = DatabaseUrl::chosenText(argument);
    const std::optional<DatabaseUrl> url = text.isEmpty() ? DatabaseUrl::embeddedDefault() : DatabaseUrl::parse(text);
    return url && url->engine == Engine::Sqlite && !QFileInfo::exists(url->path);
}

// A new database may start as the demo firm, to try the program out.
void offerDemoFirm()
{
    if (!Messages::ask(QStringLiteral("Database baru: isi dengan data contoh?"), QStringLiteral("Kelvora"), false)) {
        return;
    }
    // The scope guard restores the cursor even if createDemoFirm throws; that DbError then reaches
    // run's catch.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    FirmGenerator::createDemoFirm(DM->MyStock, 1, FirmGenerator::demoYear(QDate::currentDate()));
    // Read again so that MyKoneksi comes from the database as the demo firm left it.
    DM->LoadKoneksi();
}

// Cancelling the SA password of a new database ends the program: nobody could log in.
bool askFirstPassword()
{
    // With no password needed for SA, no dialog is shown and start-up goes on.
    if (!Users::needsPassword(DM->MyStock, QStringLiteral("SA"))) { return true; }
    TFrPasswordSA dialog;
    MySkin->apply(&dialog);
    return execModal(dialog) == QDialog::Accepted;
}

} // namespace

namespace Startup {

void registerProgram()
{
    // Called once, after the application object exists and before any window is made.
    registerServerProcedures();
    registerShellWindows();
    registerMasterWindows();
    registerItemWindows();
    registerDocumentWindows();
    registerReportWindows();
    registerReceivableWindows();
    registerPrintWindows();
}

bool connectDatabase(const QString &argument)
{
    // False on an unreadable URL or on a refused connection; each case has already shown its
    // message.
    const std::optional<DatabaseUrl> url = databaseUrl(DatabaseUrl::chosenText(argument));
    if (!url) { return false; }
    try {
        // LoadKoneksi queries the connection Connect has just opened, so the order matters.
        DM->Connect(*url);
        DM->LoadKoneksi();
    } catch (const DbError &e) {
        // The reason of a refused connection (no server, a wrong password) is the server's own
        // text, which the one who starts the program can act on.
        Messages::dbFailure(e, {.place = QStringLiteral("start-up"), .message = cannotOpenMessage(url->toString()),
                                .work = DbError::Work::Read});
        return false;
    }
    return true;
}

// Exit codes: 0 for help, for a normal end, and when the SA password is cancelled (rc is already 0
// then); 2 without a display or with bad arguments; 1 when the database cannot be opened or a
// DbError escapes start-up; otherwise the event loop's code.
int run(int argc, char **argv)
{
    if (wantsHelp(argc, argv)) {
        QTextStream(stdout) << kUsage;
        return 0;
    }
    if (!hasDisplay(argc, argv)) {
        QTextStream(stderr) << kNoDisplay;
        return 2;
    }

    KelvoraApplication app(argc, argv);
    registerProgram();
    QApplication::setOrganizationName(QStringLiteral("Kelvora"));
    QApplication::setApplicationName(QStringLiteral("Kelvora"));
    QApplication::setDesktopFileName(QStringLiteral("kelvora"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/kelvora.svg")));
    installWidgetMessages();

    QCommandLineParser parser;
    const QCommandLineOption database(QStringLiteral("database"),
                                      QStringLiteral("The database to open."), QStringLiteral("URL"));
    parser.addOption(database);
    // Positional arguments are refused: "kelvora file.sqlite" leaves errorText empty and prints
    // "unexpected argument".
    if (!parser.parse(QApplication::arguments()) || !parser.positionalArguments().isEmpty()) {
        QTextStream(stderr) << "kelvora: "
                            << (parser.errorText().isEmpty() ? QStringLiteral("unexpected argument")
                                                             : parser.errorText())
                            << "\n\n" << kUsage;
        return 2;
    }

    auto splash = std::make_unique<TFrSplsh>();
    splash->show();
    splash->repaint();
    Tunda(250);

    QApplication::setApplicationDisplayName(QStringLiteral("Kelvora"));
    auto mainWindow = std::make_unique<TFrUtama>();
    // Both globals point into the unique_ptrs owned here and are set back to null before run
    // returns.
    FrUtama = mainWindow.get();
    auto dataModule = std::make_unique<TDM>();
    DM = dataModule.get();
    createPreviewWindow();

    int rc = 1;
    try {
        // Taken before connectDatabase, which would create the file and make every SQLite database
        // look old.
        const bool newDatabase = isNewSqliteDatabase(parser.value(database));
        const bool connected = Startup::connectDatabase(parser.value(database));
        // The splash closes whether or not the connection worked, before any message or dialog can
        // appear.
        splash.reset();
        if (connected) {
            Tunda(250);
            rc = 0;
            if (newDatabase) { offerDemoFirm(); }
            if (askFirstPassword()) {
                // Queued, so quit runs from the event loop after programEnded's other handlers
                // have returned.
                QObject::connect(FrUtama, &TFrUtama::programEnded, &app, &QCoreApplication::quit,
                                 Qt::QueuedConnection);
                showMainWindow(*mainWindow);
                rc = QApplication::exec();
            }
        }
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = QStringLiteral("start-up")});
        rc = 1;
    }
    // The windows may still hold queries on DM's connection.
    mainWindow.reset();
    // Both globals are cleared, so no code after run reaches the destroyed objects through them.
    FrUtama = nullptr;
    dataModule.reset();
    DM = nullptr;
    return rc;
}

} // namespace Startup
