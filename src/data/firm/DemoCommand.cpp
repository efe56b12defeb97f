/*
 * Parses and runs the admin tool's demo command. parse() takes --database and --seed out of the
 * argument list and rejects anything left over besides the word demo. run() then opens the chosen
 * database and initialises it, refuses it if it already holds data, and has FirmGenerator fill it.
 * Bad arguments return 2 with a pointer to --help, admin or database errors return 1, and success
 * returns 0.
 */
#include "data/firm/DemoCommand.h"

#include "data/Admin.h"
#include "data/firm/FirmGenerator.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QDate>
#include <QTextStream>
#include <optional>

namespace DemoCommand {

namespace {

const QString kDemo = QStringLiteral("demo");
// The seed feeds the std::mt19937 that every random draw of the generator comes from, so one seed
// always gives the same drawn figures.
constexpr unsigned kDefaultSeed = 1;

struct Options {
    QString database;
    unsigned seed = kDefaultSeed;
};

// "--name value" or "--name=value", taken out of `args`.
std::optional<QString> takeOption(QStringList &args, const QString &name)
{
    // Only the first occurrence is taken out. If the name is given twice, the second copy stays in
    // args and parse then reports it as unknown. A name in the last position has no value and
    // throws.
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == name) {
            if (i + 1 >= args.size()) { throw Admin::Error(QStringLiteral("%1 memerlukan nilai").arg(name)); }
            const QString value = args[i + 1];
            args.remove(i, 2);
            return value;
        }
        // The match includes the '=', so --seed=5 is taken for --seed but --seeds=5 is not;
        // "--seed=" yields an empty value.
        if (args[i].startsWith(name + u'=')) { return args.takeAt(i).mid(name.size() + 1); }
    }
    return std::nullopt;
}

Options parse(QStringList args)
{
    Options o;
    o.database = takeOption(args, QStringLiteral("--database")).value_or(QString());
    if (const std::optional<QString> seed = takeOption(args, QStringLiteral("--seed"))) {
        bool ok = false;
        // toUInt rejects text such as "x" and an empty value, and each of those throws; "0" parses
        // and is accepted.
        o.seed = seed->toUInt(&ok);
        if (!ok) { throw Admin::Error(QStringLiteral("--seed harus bilangan bulat positif, bukan \"%1\"").arg(*seed)); }
    }
    // Only one "demo" word is removed; a second one stays and is reported as unknown.
    args.removeOne(kDemo);
    if (!args.isEmpty()) { throw Admin::Error(QStringLiteral("Argumen tidak dikenal: %1").arg(args.join(u' '))); }
    return o;
}

} // namespace

bool isDemo(const QStringList &arguments)
{
    for (int i = 0; i < arguments.size(); ++i) {
        // These options take a value, so the word after each one is skipped. Without that skip,
        // "--database demo" would be read as the demo command.
        if (arguments[i] == u"--database" || arguments[i] == u"--seed" || arguments[i] == u"--user") { ++i; continue; }
        if (arguments[i].startsWith(u'-')) { continue; }
        return arguments[i] == kDemo;
    }
    return false;
}

QString usage()
{
    return QStringLiteral(
        "  demo [--seed N]                  membuat database (bila belum ada) berisi data contoh: sebuah\n"
        "                                   usaha mebel dengan barang, pelanggan, pemasok dan transaksi\n"
        "                                   beberapa bulan; hanya untuk database yang masih kosong\n");
}

int run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    Options options;
    try {
        options = parse(arguments);
    } catch (const Admin::Error &e) {
        err << "kelvora-admin: " << e.message() << "\nLihat: kelvora-admin --help" << Qt::endl;
        return 2;
    }
    try {
        Connection c;
        Admin::openDatabase(c, Admin::chooseDatabase(options.database), true);
        const bool needsPassword = Admin::init(c);
        if (!FirmGenerator::isEmptyFirm(c)) {
            throw Admin::Error(QStringLiteral("Database %1 sudah berisi data; data contoh hanya diisi ke database kosong.")
                                   .arg(c.url().toString()));
        }
        const int year = FirmGenerator::demoYear(QDate::currentDate());
        FirmGenerator::createDemoFirm(c, options.seed, year);
        out << QStringLiteral("Data contoh dibuat di %1: CV Mebel Jati Makmur, Januari sampai April %2.")
                   .arg(c.url().toString())
                   .arg(year)
            << Qt::endl;
        if (needsPassword) {
            out << QStringLiteral("Password SA diminta saat program pertama kali dibuka (atau: kelvora-admin passwd SA).")
                << Qt::endl;
        }
        return 0;
    } catch (const Admin::Error &e) {
        err << "kelvora-admin: " << e.message() << Qt::endl;
    } catch (const DbError &e) {
        err << "kelvora-admin: " << e.text() << Qt::endl;
    }
    return 1;
}

} // namespace DemoCommand
