/*
 * Builds the rows a database is seeded with and the upgrade steps that add to them. The menu is
 * written as a nested tree of Entry values. menuCatalogue flattens that tree depth first into
 * MenuRow records, taking each level and order key from the entry's position, and insertMenuRows
 * writes them for one user through a single statement bound again for each row. insertSeedRows
 * writes the supervisor, then SA's menu rows, then the setting rows. addMissingCatalogueRows,
 * addVatRules and insertBackupRow first check what is already there, so they can run again on an
 * existing database.
 */
#include "data/Seed.h"

#include "data/procedures/VatRules.h"
#include "data/procedures/TaxIdentity.h"
#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"

#include <QDateTime>

namespace Seed {
namespace {

// The user ID that owns the full catalogue; the first seed and addMissingCatalogueRows both write
// menu rows under it.
const QString Supervisor = QStringLiteral("SA");
// At two characters per level a key of 10 allows five levels (0 to 4); flatten asserts this in
// debug builds.
constexpr int OrderKeyWidth = 10;   // dbFlmenu.L1

// The menu written as a tree; the levels and ordering keys are derived from it.
struct Entry {
    QString caption;
    // The command number; 0 for menus and separators.
    int access = 0;
    // Empty for commands and separators; a menu may also have none, as "Window" does.
    std::vector<Entry> children;
};

Entry command(const QString &caption, int access) { return {caption, access, {}}; }
Entry separator() { return {QStringLiteral("-"), 0, {}}; }
Entry menu(const QString &caption, std::vector<Entry> children) { return {caption, 0, std::move(children)}; }

// The position of each entry fixes its order key: "Backup Data" is fifth under Sistem (01), so its
// key is "0105". Putting an entry between existing siblings shifts the keys of the later siblings
// and their descendants, and existing users' rows still carry the old keys.
std::vector<Entry> menuTree()
{
    return {
        menu("Sistem", {
            command("Set Up Menu", 1),
            command("Setup Periode", 2),
            command("Lock Periode", 5),
            command("Setup Perusahaan", 6),
            command("Backup Data", 9),
            separator(),
            command("Login Ulang", 3),
            separator(),
            command("Keluar", 4),
        }),
        menu("Master", {
            command("Group", 11),
            command("Sub Group", 12),
            separator(),
            command("Customer", 14),
            command("Supplier", 15),
            command("Controller", 19),
            separator(),
            menu("Barang", {
                command("Master Barang Dasar", 13),
                command("Master Barang Rakit I", 17),
                command("Master Barang Rakit II", 18),
                command("Master Barang jadi", 16),
            }),
        }),
        menu("Transaksi", {
            command("SO", 28),
            command("Penjualan", 22),
            command("Retur Penjualan", 24),
            separator(),
            command("Pembelian", 21),
            command("Retur Pembelian", 23),
            separator(),
            command("Cetak Faktur Pajak", 391),
            command("Jatuh Tempo Pembayaran / Saldo Piutang Customer", 29),
            command("Aturan PPN", 7),
        }),
        menu("Persediaan", {
            menu("Produksi", {
                command("Produksi Barang Rakit", 26),
                command("Produksi Barang Rakit II", 27),
                command("Produksi Barang Jadi", 25),
            }),
            menu("Koreksi Stock", {
                command("Koreksi Stock Barang Dasar", 51),
                command("Koreksi Stock Barang Rakit", 52),
                command("Koreksi Stock Barang Rakit II", 53),
                command("Koreksi Stock Barang Jadi", 54),
            }),
            separator(),
            command("Informasi Barang", 41),
            command("Daftar Harga Terakhir", 43),
            separator(),
            command("Proses Hitung Ulang Stock & Harga Rata-Rata", 42),
        }),
        menu("Laporan", {
            command("Laporan Penjualan", 32),
            command("Laporan Retur Penjualan", 34),
            command("Laporan SO", 38),
            separator(),
            command("Laporan Pembelian", 31),
            command("Laporan Retur Pembelian", 33),
            separator(),
            menu("Laporan Produksi", {
                command("Laporan Produksi Barang Rakit I", 36),
                command("Laporan Produksi Barang Rakit II", 37),
                command("Laporan Produksi Barang Jadi", 35),
            }),
            menu("Laporan Koreksi Stock", {
                command("Laporan Koreksi Barang Dasar", 56),
                command("Laporan Koreksi Barang Rakit I", 57),
                command("Laporan Koreksi Barang Rakit II", 58),
                command("Laporan Koreksi Barang Jadi", 59),
            }),
            separator(),
            command("Laporan Saldo Piutang Customer", 39),
            separator(),
            command("Daftar Persetujuan Supervisor", 8),
            command("Riwayat Perubahan", 44),
        }),
        menu("Window", {}),
    };
}

// A child's key is its parent's key followed by its two-digit position: "03", "0302", "030201".
void flatten(const Entry &entry, int level, const QString &order, std::vector<MenuRow> &rows)
{
    // A key at level n is 2 × (n + 1) characters long, so this fails below level 4.
    Q_ASSERT(order.size() <= OrderKeyWidth);
    // Pre-order: a parent is pushed before its children, so the rows come out in key order.
    // Catalogue rows always have hasAccess set.
    rows.push_back({level, order, entry.caption, entry.access, true});
    // Positions count from 1 and are zero-padded to two digits: the third child of "03" gets
    // "0303".
    for (size_t i = 0; i < entry.children.size(); ++i)
        flatten(entry.children[i], level + 1,
                order + QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), rows);
}

void insertSupervisor(Connection &c)
{
    // An empty UID means no password yet: the program asks for one at the first start.
    Query q(c);
    q.add(QStringLiteral("insert into dbFlpass (UserID, UID, Mode, Tingkat)"));
    q.add(QStringLiteral("values (:0, '', '', 1)"));
    q.setParam(0, Supervisor);
    q.exec();
}

// A fresh database gets one connection row, one empty tax-settings row, the VAT rules, the default
// unit codes, warehouse "A", the backup row and currency "IDR".
void insertSettingRows(Connection &c)
{
    c.execute(QStringLiteral(
        "insert into dbkoneksi (koneksi0, koneksi1, koneksi2, koneksi3, koneksi4, koneksi5) "
        "values ('', 'Kelvora', '', '', '', '')"));
    // The tax settings start empty: no tax-invoice serial is given until the firm enters its series.
    c.execute(QStringLiteral(
        "insert into dbparameterPPN (namaprsh, alamat, npwp, namapenandatangan, "
        "kotapenandatangan, nourutpajakdepan, nourutpajakbelakang) "
        "values ('', '', '', '', '', '', '')"));
    // addVatRules and insertBackupRow check for existing rows themselves, so this works the same
    // when those tables already have rows.
    addVatRules(c);
    TaxIdentity::addDefaultUnitCodes(c);
    c.execute(QStringLiteral("insert into dbGudang (KodeGdg) values ('A')"));
    insertBackupRow(c);
    Query q(c);
    q.add(QStringLiteral("insert into dbValas (KodeVls, Kurs) values ('IDR', :0)"));
    // The rate is bound as a Decimal of 1, so it is stored in the same decimal form as other
    // amounts.
    q.setParam(0, QVariant::fromValue(Decimal(1)));
    q.exec();
}

} // namespace

// Does nothing when dbAturanPPN has any row at all, so tables the user has filled are never added
// to. Otherwise it inserts every rule from statutoryVatRules with one statement.
void addVatRules(Connection &c)
{
    Query any(c);
    any.add(QStringLiteral("select count(*) as n from dbAturanPPN"));
    any.open();
    if (any.fieldByName(QStringLiteral("n")).asInteger() > 0) { return; }
    Query q(c);
    q.add(QStringLiteral("insert into dbAturanPPN (Mulai, Tarif, DppPembilang, DppPenyebut, Keterangan)"));
    q.add(QStringLiteral("values (:0, :1, :2, :3, :4)"));
    for (const VatRule &rule : statutoryVatRules()) {
        // The rule's start date is stored as the start of that day.
        q.setParam(0, rule.from.startOfDay());
        q.setParam(1, QVariant::fromValue(rule.rate));
        q.setParam(2, rule.baseNum);
        q.setParam(3, rule.baseDen);
        // When rule.fullBase() holds, only the rate is written. Otherwise the text also gives the
        // base fraction baseNum/baseDen.
        q.setParam(4, rule.fullBase() ? QStringLiteral("PPN %1 %").arg(rule.rate.toString())
                                      : QStringLiteral("PPN %1 % atas DPP nilai lain %2/%3 (barang mewah: harga penuh)")
                                            .arg(rule.rate.toString()).arg(rule.baseNum).arg(rule.baseDen));
        q.exec();
    }
}

// Top-level menus get the keys "01" to "06", with "Window" last. The tree is built anew on each
// call.
std::vector<MenuRow> menuCatalogue()
{
    std::vector<MenuRow> rows;
    const std::vector<Entry> tree = menuTree();
    for (size_t i = 0; i < tree.size(); ++i)
        flatten(tree[i], 0, QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), rows);
    return rows;
}

namespace {

// Inserts the rows of `userId` with `values`, the row's values as :0 to :5 and what it adds after.
void insertMenuRows(Connection &c, const QString &userId, const std::vector<MenuRow> &rows, const QString &values)
{
    // `values` is either a VALUES clause or a SELECT with a WHERE NOT EXISTS, so plain and
    // conditional inserts share this loop. Parameters are bound by position in the order :0 to :5.
    Query q(c);
    q.add(QStringLiteral("insert into dbFlmenu (USERID, L0, L1, CAPTION, ACCESS, HASACCESS)"));
    q.add(values);
    for (const MenuRow &row : rows) {
        q.setParam(0, userId);
        q.setParam(1, row.level);
        q.setParam(2, row.order);
        q.setParam(3, row.caption);
        q.setParam(4, row.access);
        // The flag is stored as 1 or 0.
        q.setParam(5, row.hasAccess ? 1 : 0);
        q.exec();
    }
}

} // namespace

// A plain insert: rows the user already has are not checked, so running it twice duplicates them.
void insertMenuRows(Connection &c, const QString &userId, const std::vector<MenuRow> &rows)
{
    insertMenuRows(c, userId, rows, QStringLiteral("values (:0, :1, :2, :3, :4, :5)"));
}

namespace {

// "Backup Data" came after "Setup Perusahaan" in Sistem, so the entries below it moved down one
// place for every user (a user's rows carry the catalogue's keys). Moved before any missing row is
// added, by whichever upgrade step adds rows first; each move names the row it expects, so a second
// run moves nothing.
void moveSistemEntriesBelowBackup(Connection &c)
{
    struct Move {
        const char *from;
        const char *caption;
        const char *to;
    };
    // Moves run from the bottom up, so each target key is already free when a row moves into it:
    // "0108" goes to "0109" before "0107" takes "0108". There is no USERID condition, so the rows
    // of every user move.
    static const Move moves[] = {
        {"0108", "Keluar", "0109"}, {"0107", "-", "0108"}, {"0106", "Login Ulang", "0107"}, {"0105", "-", "0106"}};
    for (const Move &move : moves) {
        Query q(c);
        q.add(QStringLiteral("update dbFlmenu set L1 = :0 where L1 = :1 and CAPTION = :2"));
        q.setParam(0, QLatin1String(move.to));
        q.setParam(1, QLatin1String(move.from));
        q.setParam(2, QLatin1String(move.caption));
        q.exec();
    }
}

} // namespace

void addMissingCatalogueRows(Connection &c)
{
    // Must run before the insert. The lookup below matches on key and caption, so rows still at
    // their old keys would not be found, and second copies would be added.
    moveSistemEntriesBelowBackup(c);
    // Only SA gets new rows. An entry is found by user, key and caption, so an entry whose caption
    // changed counts as missing and its old row stays.
    insertMenuRows(c, Supervisor, menuCatalogue(),
                   QStringLiteral("select :0, :1, :2, :3, :4, :5 where not exists "
                                  "(select 1 from dbFlmenu b where b.USERID=:0 and b.L1=:2 and b.CAPTION=:3)"));
}

void insertBackupRow(Connection &c)
{
    Query q(c);
    // Any existing row, whatever its values, prevents the insert. The reminder starts at the
    // current time with 7 in HariIngat.
    q.add(QStringLiteral("insert into dbBackup (TglMulai, HariIngat) select :0, 7 where not exists (select 1 from dbBackup)"));
    q.setParam(0, QDateTime::currentDateTime());
    q.exec();
}

void insertSeedRows(Connection &c)
{
    // SA's row comes first, then its menu rows, then the settings.
    insertSupervisor(c);
    insertMenuRows(c, Supervisor, menuCatalogue());
    insertSettingRows(c);
}

}
