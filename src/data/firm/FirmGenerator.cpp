/*
 * Fills a database with a generated firm through the same stored procedures the program's windows
 * and dialogs call. createMasters bulk-inserts items and their bills inside one transaction, then
 * adds partners one procedure call at a time. enterOpeningStock sets first-month stock,
 * enterDocuments sends line documents and corrections, editAndDelete re-sends some of them as
 * updates or deletes, and enterPayments pays part of the customers' credit sales. createDemoFirm
 * runs these steps in that order from one seeded std::mt19937, so the call order fixes every draw.
 * changeBills and recalculate are separate steps that callers may add.
 */
#include "data/firm/FirmGenerator.h"

#include "data/procedures/ItemProcedures.h"
#include "data/procedures/LineProcedures.h"
#include "data/procedures/MasterProcedures.h"
#include "data/procedures/Receivables.h"
#include "data/procedures/OpeningStock.h"
#include "data/procedures/Procedures.h"
#include "data/procedures/Recalculation.h"
#include "data/stock/RecalculationRun.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QDateTime>
#include <QSet>
#include <functional>

namespace FirmGenerator {

namespace {

// The number is padded to at least five digits, e.g. code('B', 7) gives B00007; numbers above
// 99999 simply run longer.
QString code(char prefix, int i) { return QStringLiteral("%1%2").arg(QLatin1Char(prefix)).arg(i, 5, 10, QLatin1Char('0')); }

// Figures are given as text literals and parsed to Decimal, so "3" becomes an exact Decimal 3.
QVariant amount(const char *text) { return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(text))); }

// Multi-row INSERT of `rows` (each a list of values) into `table` (`columns`), in chunks.
void insertRows(Connection &c, const QString &table, const QStringList &columns, const std::vector<QVariantList> &rows)
{
    // Each statement numbers its placeholders :0, :1, ... across all of its rows. With nine
    // columns, a chunk of 200 rows binds 1800 parameters, and 450 rows become three statements of
    // 200, 200 and 50 rows. An empty `rows` sends no statement.
    constexpr int Chunk = 200;
    for (size_t start = 0; start < rows.size(); start += Chunk) {
        Query q(c);
        QStringList tuples;
        int n = 0;
        for (size_t r = start; r < std::min(rows.size(), start + Chunk); ++r) {
            QStringList marks;
            for (const QVariant &v : rows[r]) {
                marks << QStringLiteral(":%1").arg(n);
                q.setParam(n++, v);
            }
            tuples << QStringLiteral("(") + marks.join(u',') + QStringLiteral(")");
        }
        q.add(QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(table, columns.join(u','), tuples.join(u',')));
        q.exec();
    }
}

const LineProcedure &lineProcedure(const QString &proc)
{
    // The six line procedures the generator sends. A Line's procedure name is matched
    // case-insensitively, and an unknown name throws DbError before anything is executed.
    for (const LineProcedure *p : {&spJlr(), &spBlr(), &spSO(), &productionProcedure(ItemKind::Jadi),
                                   &productionProcedure(ItemKind::Rakit1), &productionProcedure(ItemKind::Rakit2)}) {
        if (p->signature.name.compare(proc, Qt::CaseInsensitive) == 0) { return *p; }
    }
    throw DbError(QStringLiteral("Prosedur baris %1 tidak dikenal").arg(proc), QStringLiteral("FirmGenerator"));
}

const ProcSignature &correctionByName(const QString &proc)
{
    // The correction signature of each of the four item kinds is compared by name; an unknown name
    // throws instead of calling a wrong procedure.
    for (ItemKind k : {ItemKind::Basic, ItemKind::Rakit1, ItemKind::Rakit2, ItemKind::Jadi}) {
        if (correctionSignature(k).name.compare(proc, Qt::CaseInsensitive) == 0) { return correctionSignature(k); }
    }
    throw DbError(QStringLiteral("Prosedur koreksi %1 tidak dikenal").arg(proc), QStringLiteral("FirmGenerator"));
}

const ProcSignature &setQntByName(const QString &proc)
{
    for (ItemKind k : {ItemKind::Basic, ItemKind::Rakit1, ItemKind::Rakit2, ItemKind::Jadi}) {
        if (setQntSignature(k).name.compare(proc, Qt::CaseInsensitive) == 0) { return setQntSignature(k); }
    }
    throw DbError(QStringLiteral("Prosedur stok awal %1 tidak dikenal").arg(proc), QStringLiteral("FirmGenerator"));
}

// ---- the demo firm's names: a furniture workshop -------------------------------------------

struct Material { const char *name; const char *group; const char *subGroup; };

const Material kMaterials[] = {
    {"Papan Jati 2 m", "G01", "S01"}, {"Balok Meranti 5x7", "G01", "S02"}, {"Triplek 9 mm", "G01", "S01"},
    {"Paku 5 cm (kg)", "G02", "S03"}, {"Sekrup Kayu 3 cm (box)", "G02", "S03"}, {"Engsel Kupu-kupu 3\"", "G02", "S04"},
    {"Rel Laci 40 cm", "G02", "S04"}, {"Pegangan Pintu Kuningan", "G02", "S04"}, {"Pelitur Jati 1 L", "G03", "S05"},
    {"Melamin Clear 1 L", "G03", "S05"}, {"Lem Kayu PVAc 1 kg", "G03", "S06"}, {"Amplas No. 240", "G03", "S05"},
    {"Kain Sofa Beludru (m)", "G04", "S07"}, {"Busa Royal 5 cm", "G04", "S08"}, {"Papan Mahoni 2 m", "G01", "S01"},
    {"Rotan Sintetis (kg)", "G04", "S07"}};
const std::pair<const char *, const char *> kGroups[] = {
    {"G01", "Bahan Kayu"}, {"G02", "Bahan Logam"}, {"G03", "Bahan Finishing"}, {"G04", "Kain, Busa & Rotan"}};
const std::pair<const char *, const char *> kSubGroups[] = {
    {"S01", "Papan"}, {"S02", "Balok"}, {"S03", "Paku & Sekrup"}, {"S04", "Engsel & Kunci"},
    {"S05", "Cat & Pelitur"}, {"S06", "Lem"}, {"S07", "Kain & Rotan"}, {"S08", "Busa"}};
const char *const kRakit1Names[] = {
    "Rangka Kursi Makan", "Dudukan Kursi Busa", "Sandaran Kursi Rotan", "Daun Meja 120x80", "Kaki Meja Bubut (set)",
    "Laci Kecil", "Laci Besar", "Pintu Lemari Panel", "Rak Dalam Lemari", "Rangka Sofa 3 Dudukan", "Bantalan Sofa",
    "Kepala Ranjang Ukir", "Papan Samping Ranjang", "Cermin Berbingkai", "Daun Meja Kerja", "Rangka Kursi Teras"};
const char *const kRakit2Names[] = {
    "Badan Lemari 2 Pintu", "Badan Lemari 3 Pintu", "Badan Bufet TV", "Badan Nakas", "Rangka Ranjang 160",
    "Rangka Ranjang 180", "Badan Meja Kerja", "Badan Rak Buku", "Badan Meja Rias", "Badan Sofa 3 Dudukan",
    "Badan Meja Makan", "Badan Kursi Goyang", "Badan Bangku Taman", "Badan Lemari Dapur", "Badan Lemari Hias",
    "Badan Meja Tamu"};
const char *const kJadiNames[] = {
    "Kursi Makan Jati", "Meja Makan Jati 6 Kursi", "Meja Tamu Minimalis", "Sofa Beludru 3 Dudukan",
    "Lemari Pakaian 2 Pintu", "Lemari Pakaian 3 Pintu", "Bufet TV Jati", "Nakas Laci 2", "Ranjang Jati 160",
    "Ranjang Jati 180", "Meja Kerja Mahoni", "Rak Buku 5 Susun", "Kursi Teras Rotan", "Meja Rias Cermin",
    "Kursi Goyang Jati", "Bangku Taman"};
const char *const kShopPrefixes[] = {"Toko", "CV", "UD", "Mebel"};
const char *const kShopNames[] = {"Sumber Rejeki", "Maju Jaya", "Sinar Abadi", "Berkah Mulia", "Karya Indah",
                                  "Cahaya Baru", "Mitra Sejati", "Harapan Kita", "Sentosa Makmur"};
const char *const kSupplierWords[] = {"Kayu", "Logam", "Warna", "Tekstil", "Busa", "Rotan", "Jati", "Perkakas"};
const char *const kSupplierEndings[] = {"Lestari", "Sentosa", "Abadi"};
const char *const kPeople[] = {"Budi Santoso", "Siti Rahayu", "Agus Setiawan", "Dewi Lestari", "Joko Susilo",
                               "Rina Wulandari", "Hendra Gunawan", "Sri Wahyuni", "Eko Prasetyo", "Maya Sari",
                               "Bambang Hartono", "Ani Kusuma"};
const char *const kCities[] = {"Jepara", "Semarang", "Surabaya", "Jakarta", "Bandung", "Yogyakarta", "Solo",
                               "Malang", "Denpasar", "Medan"};
const char *const kStreets[] = {"Jl. Pemuda", "Jl. Diponegoro", "Jl. Sudirman", "Jl. Gajah Mada", "Jl. Ahmad Yani",
                                "Jl. Pahlawan", "Jl. Merdeka", "Jl. Veteran"};

// The index wraps around the table, e.g. with ten cities, i = 12 picks the entry at index 2.
template <size_t N> QString pick(const char *const (&names)[N], int i) { return QString::fromUtf8(names[size_t(i) % N]); }

// The i-th (1-based) of `count` names; past the end the names come round again with a number.
QString numbered(const char *name, int i, size_t count)
{
    // For i = 3 of 16 names this is the plain name. catalogueName with i = 17 of 16 comes back to
    // the first name and appends " 17", so every generated name stays distinct.
    return size_t(i) <= count ? QString::fromUtf8(name) : QStringLiteral("%1 %2").arg(QString::fromUtf8(name)).arg(i);
}

template <size_t N> QString catalogueName(const char *const (&names)[N], int i) { return numbered(names[size_t(i - 1) % N], i, N); }

// `i` is 1-based: item 1 takes the first material, and item 17 of 16 takes the first one again.
const Material &materialOf(int i) { return kMaterials[size_t(i - 1) % std::size(kMaterials)]; }

QString basicName(const Size &size, int i)
{
    return size.demo ? numbered(materialOf(i).name, i, std::size(kMaterials)) : QStringLiteral("Barang %1").arg(i);
}

// Prices of the demo firm are in Rupiah: the generator's small figures count thousands.
Decimal priced(const Size &size, int v) { return Decimal(size.demo ? v * 1000 : v); }

QString customerName(const Size &size, int i)
{
    if (!size.demo) { return QStringLiteral("Customer %1").arg(i); }
    // Prefixes (4) and shop names (9) cycle independently from customer 1, so a combination
    // repeats only after 36 customers.
    return pick(kShopPrefixes, i - 1) + u' ' + pick(kShopNames, i - 1);
}

QString supplierName(const Size &size, int i)
{
    if (!size.demo) { return QStringLiteral("Supplier %1").arg(i); }
    // Supplier words (8) and endings (3) cycle independently, so a name repeats only after 24
    // suppliers.
    return QStringLiteral("PT %1 %2").arg(pick(kSupplierWords, i - 1), pick(kSupplierEndings, i - 1));
}

QString controllerName(const Size &size, int i)
{
    return size.demo ? catalogueName(kPeople, i) : QStringLiteral("Controller");
}

// Controller codes are not padded, e.g. controllerCode(3) is K3.
QString controllerCode(int i) { return QStringLiteral("K%1").arg(i); }

// One partner through its master procedure, as the master list's input dialog saves it.
void addPartner(Connection &c, const ProcSignature &signature, const Size &size, const QString &partnerCode,
                const QString &name, int i, const Decimal &plafond)
{
    using namespace PartnerParam;
    StoredProc sp(c, signature);
    sp.setParam(Choice, "I");
    sp.setParam(KodeCust, partnerCode);
    sp.setParam(NamaCust, name);
    const bool detailed = size.demo;
    // Demo details come from the partner's index alone. For i = 1 the address is the second
    // street, No. 8 (1*7 % 120 + 1), and the phone is 022-5507919. Outside the demo all of these
    // are empty.
    sp.setParam(Alamat, detailed ? QStringLiteral("%1 No. %2").arg(pick(kStreets, i)).arg(i * 7 % 120 + 1) : QString());
    sp.setParam(Kota, detailed ? pick(kCities, i) : QString());
    sp.setParam(Telpon, detailed ? QStringLiteral("0%1-55%2").arg(21 + i % 70).arg(i * 7919 % 100000, 5, 10, QLatin1Char('0')) : QString());
    sp.setParam(Negara, detailed ? QStringLiteral("Indonesia") : QString());
    sp.setParam(Person, detailed ? pick(kPeople, i + 5) : QString());
    for (int position : {int(Fax), int(Rekening), int(NPWP), int(Status), int(Kepada), int(Att), int(Cc)}) {
        sp.setParam(position, QString());
    }
    sp.setParam(Plafon, QVariant::fromValue(plafond));
    sp.setParam(Toleransi, 0);
    // JatuhTempo and Plafond are set only for signatures long enough to reach the Plafond
    // position; shorter partner procedures get neither.
    if (signature.params.size() >= Plafond) {
        sp.setParam(JatuhTempo, detailed ? 30 : 0);
        sp.setParam(Plafond, QVariant::fromValue(plafond));
    }
    sp.execProc();
}

void addGroups(Connection &c)
{
    using namespace GroupParam;
    // Groups are saved first, then subgroups. Each table reuses one StoredProc, with its
    // parameters reset for each row.
    for (const auto &[signature, rows] : {std::pair{&spGrp(), std::vector(std::begin(kGroups), std::end(kGroups))},
                                          std::pair{&spSubGrp(), std::vector(std::begin(kSubGroups), std::end(kSubGroups))}}) {
        StoredProc sp(c, *signature);
        for (const auto &[groupCode, name] : rows) {
            sp.setParam(Choice, "I");
            sp.setParam(Kode, QString::fromLatin1(groupCode));
            sp.setParam(Nama, QString::fromUtf8(name));
            sp.execProc();
        }
    }
}

} // namespace

QString basicCode(int i) { return code('B', i); }
QString rakit1Code(int i) { return code('R', i); }
QString rakit2Code(int i) { return code('S', i); }
QString jadiCode(int i) { return code('J', i); }
QString partnerCode(char prefix, int i) { return code(prefix, i); }

// One Line becomes one call of its line procedure. Values a Line does not carry are fixed: unit
// PCS, one unit of content, no percent discount, user SA, currency IDR at rate 1. The date is sent
// as dd/MM/yyyy text. extra and jenis are set only when the procedure has a non-zero position for
// them.
void send(Connection &c, const Line &l)
{
    using namespace LineParam;
    const LineProcedure &p = lineProcedure(l.proc);
    StoredProc sp(c, p.signature);
    const std::pair<int, QVariant> values[] = {
        {Choice, l.choice}, {Kodet, l.kodet}, {NoBukti, l.noBukti}, {Urut, l.urut}, {KodeBrg, l.code}, {Qnt, l.qnt},
        {Satuan, "PCS"}, {Nosat, 1}, {Isi, l.isi}, {Harga, l.harga}, {DiscP, 0}, {DiscRp, l.discRp},
        {TglInput, QDateTime::currentDateTime()}, {Pemakai, "SA"}, {Tanggal, l.tanggal.toString("dd/MM/yyyy")},
        {NoSo, l.noSo}, {Keterangan, "ket"}, {NoLink, l.link}, {Partner, l.partner}, {KodeGdg, l.gdg}, {KodeVls, "IDR"},
        {Ppn, l.ppn}, {Tipe, l.tipe}, {Hari, l.hari}, {Kurs, 1}, {Disc, l.disc}, {Ongkos, 0}, {Lain, 0}, {NoSjln, ""},
        {TglTerima, QVariant()}, {TglFpj, QVariant()}, {NoSeri, ""}, {BulanFpj, ""}, {Perkiraan, ""}, {KodeSls, ""},
        {HargaCustom, ""}};
    for (const auto &[position, value] : values) { sp.setParam(position, value); }
    if (p.extraPosition) { sp.setParam(p.extraPosition, l.extra); }
    if (p.jenisPosition) { sp.setParam(p.jenisPosition, l.jenis); }
    sp.execProc();
}

void sendCorrection(Connection &c, const QString &proc, const QString &choice, const QString &noBukti, int urut,
                    const QString &itemCode, const char *qntIn, const char *qntOut, QDate tanggal, const QString &gdg)
{
    using namespace CorrectionParam;
    // Both quantities come from text, so each call moves an item in by qntIn and out by qntOut at
    // price 0.
    StoredProc sp(c, correctionByName(proc));
    const std::pair<int, QVariant> values[] = {
        {Choice, choice}, {NoBukti, noBukti}, {Urut, urut}, {KodeBrg, itemCode}, {Harga, 0}, {Satuan, "PCS"},
        {Nosat, 1}, {Isi, 1}, {TglInput, QDateTime::currentDateTime()}, {Pemakai, "SA"},
        {Tanggal, tanggal.toString("dd/MM/yyyy")}, {Keterangan, "koreksi"}, {KodeGdg, gdg}, {QntIn, amount(qntIn)},
        {QntOut, amount(qntOut)}};
    for (const auto &[position, value] : values) { sp.setParam(position, value); }
    sp.execProc();
}

void setOpening(Connection &c, const QString &proc, const QString &itemCode, int bulan, int tahun, const char *qnt,
                const char *value, const QString &gdg)
{
    using namespace SetQntParam;
    // The procedure is looked up by name, as in sendCorrection; quantity and value are given as
    // text and parsed to Decimal.
    StoredProc sp(c, setQntByName(proc));
    sp.setParam(KodeBrg, itemCode);
    sp.setParam(Bulan, bulan);
    sp.setParam(Tahun, tahun);
    sp.setParam(QntAwl, amount(qnt));
    sp.setParam(HrgAwl, amount(value));
    sp.setParam(KodeGdg, gdg);
    sp.execProc();
}

void createMasters(Connection &c, const Size &size, std::mt19937 &rng)
{
    // Items and bills go in through plain INSERTs in one transaction, committed together. The
    // draws happen in a fixed order: basic prices first, then each made kind's prices and
    // components. Every later step's draws depend on that order.
    DbTransaction t(c);
    std::uniform_int_distribution<int> price(10, 500);
    std::uniform_int_distribution<int> item(1, size.items);
    std::uniform_int_distribution<int> per(1, 3);
    std::vector<QVariantList> basic;
    for (int i = 1; i <= size.items; ++i) {
        // The sale price is buy plus half of buy, with integer division. Buy 15 gives 15 + 7 = 22,
        // which priced() turns into 22000 in the demo.
        const int buy = price(rng);
        const QString group = size.demo ? QString::fromLatin1(materialOf(i).group) : QStringLiteral("G1");
        const QString subGroup = size.demo ? QString::fromLatin1(materialOf(i).subGroup) : QStringLiteral("S1");
        basic.push_back({basicCode(i), basicName(size, i), group, subGroup, "PCS", 1, QVariant::fromValue(priced(size, buy)),
                         QVariant::fromValue(priced(size, buy + buy / 2)), 0});
    }
    insertRows(c, "dbBarang", {"KodeBrg", "NamaBrg", "KodeGrp", "KodeSubGrp", "Sat_1", "Isi1", "HrgBeli_1", "HrgJual_1", "Aktif"}, basic);
    const auto made = [&](const QString &suffix, const std::function<QString(int)> &codeOf,
                          const std::function<QString(int)> &nameOf,
                          const std::vector<std::pair<QString, std::function<QString(int)>>> &components) {
        std::vector<QVariantList> items, bom;
        for (int i = 1; i <= size.items; ++i) {
            // The buy and sale figures of a made item are two separate draws, scaled by 3 and 5,
            // so the sale price is not derived from the buy price.
            const int buy = price(rng) * 3;
            items.push_back({codeOf(i), size.demo ? nameOf(i) : QStringLiteral("%1 %2").arg(suffix).arg(i), "SET",
                             QVariant::fromValue(priced(size, buy)), QVariant::fromValue(priced(size, price(rng) * 5)), 0});
            QSet<QString> used;
            for (const auto &[label, componentOf] : components) {
                // Each component slot draws an item number from 1 to size.items. A component
                // already in this item's bill is skipped, so a bill can have fewer lines than
                // slots but never the same component twice.
                const QString component = componentOf(item(rng));
                if (used.contains(component)) { continue; }
                used.insert(component);
                bom.push_back({codeOf(i), component, label, per(rng), 0, 0, "Y"});
            }
        }
        insertRows(c, "dbBarang" + suffix,
                   {"KodeBrg" + suffix, "NamaBrg" + suffix, "Sat1", "HrgBeli_1", "HrgJual_1", "Aktif"}, items);
        insertRows(c, "dbBarang" + suffix + "det",
                   {"KodeBrg" + suffix, "KodeBrg", "TipeKodeBrg", "Qnt", "HRGBELI_1", "HRGJUAL_1", "isSave"}, bom);
    };
    const auto named = [](const auto &names) { return [&names](int i) { return catalogueName(names, i); }; };
    made("Rakit1", rakit1Code, named(kRakit1Names),
         {{"Barang Dasar", basicCode}, {"Barang Dasar", basicCode}, {"Barang Dasar", basicCode}});
    made("Rakit2", rakit2Code, named(kRakit2Names),
         {{"Barang Dasar", basicCode}, {"Barang Dasar", basicCode}, {"Barang Rakit I", rakit1Code}});
    made("Jadi", jadiCode, named(kJadiNames),
         {{"Barang Dasar", basicCode}, {"Barang Rakit", rakit1Code}, {"Barang Rakit", rakit1Code}});
    t.commit();

    // Each master procedure call is its own transaction, as when the input dialogs save.
    if (size.demo) { addGroups(c); }
    // The customer credit limit is drawn and multiplied by 1000, then priced, e.g. 200 becomes
    // 200000, and 200,000,000 in the demo.
    for (int i = 1; i <= size.customers; ++i) {
        addPartner(c, spCustomer(), size, code('C', i), customerName(size, i), i, priced(size, price(rng) * 1000));
    }
    // Suppliers and controllers get a zero limit and draw nothing, so their counts do not shift
    // any later draw.
    for (int i = 1; i <= size.suppliers; ++i) { addPartner(c, spSupplier(), size, code('P', i), supplierName(size, i), i, Decimal()); }
    for (int i = 1; i <= size.controllers; ++i) {
        addPartner(c, spController(), size, controllerCode(i), controllerName(size, i), i, Decimal());
    }
}

// Every item of every kind gets month 1 of size.year in warehouse A. Map keys join the kind's
// stock table and the code with '/', and hold the quantity and the total value. For example, q 50
// at unit 120 in the demo has value 50 * 120000 = 6,000,000.
QHash<QString, std::pair<Decimal, Decimal>> enterOpeningStock(Connection &c, const Size &size, std::mt19937 &rng)
{
    std::uniform_int_distribution<int> qnt(20, 200);
    std::uniform_int_distribution<int> unit(10, 500);
    QHash<QString, std::pair<Decimal, Decimal>> entered;
    const std::vector<std::pair<ItemKind, std::function<QString(int)>>> kinds{
        {ItemKind::Basic, basicCode}, {ItemKind::Rakit1, rakit1Code}, {ItemKind::Rakit2, rakit2Code}, {ItemKind::Jadi, jadiCode}};
    for (const auto &[kind, codeOf] : kinds) {
        using namespace SetQntParam;
        StoredProc sp(c, setQntSignature(kind));
        for (int i = 1; i <= size.items; ++i) {
            const int q = qnt(rng);
            const Decimal value = Decimal(q) * priced(size, unit(rng));
            sp.setParam(KodeBrg, codeOf(i));
            sp.setParam(Bulan, 1);
            sp.setParam(Tahun, size.year);
            sp.setParam(QntAwl, QVariant::fromValue(Decimal(q)));
            sp.setParam(HrgAwl, QVariant::fromValue(value));
            sp.setParam(KodeGdg, "A");
            sp.execProc();
            entered.insert(kindInfo(kind).stockTable + "/" + codeOf(i), {Decimal(q), value});
        }
    }
    return entered;
}

Entered enterDocuments(Connection &c, const Size &size, std::mt19937 &rng)
{
    Entered entered;
    std::uniform_int_distribution<int> month(1, size.months), day(1, 28), perDoc(1, 8), pick(0, 99);
    std::uniform_int_distribution<int> item(1, size.items), customer(1, size.customers), supplier(1, size.suppliers);
    std::uniform_int_distribution<int> qnt(1, 6), price(20, 900);
    int sent = 0, documents = 0;
    while (sent < size.lines) {
        // This draw from 0 to 99 sets the document type. 90 and above gives corrections, below 40
        // sp_Jlr, 40 to 64 sp_Blr, 65 to 69 sp_Jlr with kodet BR, 70 to 73 sp_Blr with BR, 74 to
        // 78 sp_SO, and 79 to 89 a production procedure.
        const int type = pick(rng);
        const QDate tanggal(size.year, month(rng), day(rng));
        // The last document is cut so that exactly size.lines lines are sent: with 3 left and
        // perDoc drawing 8, only 3 go.
        const int lines = std::min(perDoc(rng), size.lines - sent);
        // Documents are numbered in the order they are sent: a seven-digit counter, the two-digit
        // month, then the year. Document 12 in month 3 becomes 0000012/03/ followed by the year.
        const QString number = QStringLiteral("%1/%2/%3").arg(++documents, 7, 10, QLatin1Char('0')).arg(tanggal.month(), 2, 10, QLatin1Char('0')).arg(size.year);
        if (type >= 90) {   // corrections
            static const char *const procs[] = {"sp_Koreksi", "sp_KoreksiBarangRakit1", "sp_KoreksiBarangRakit2", "sp_KoreksiBarangJadi"};
            static const std::function<QString(int)> codes[] = {basicCode, rakit1Code, rakit2Code, jadiCode};
            // A correction document uses one item kind for all its lines. Each line either brings
            // in 3 or takes out 2, with a 50% draw for each.
            const int k = pick(rng) % 4;
            for (int u = 1; u <= lines; ++u) {
                const QString itemCode = codes[k](item(rng));
                const bool in = pick(rng) < 50;
                sendCorrection(c, procs[k], "I", number, u, itemCode, in ? "3" : "0", in ? "0" : "2", tanggal, QString());
                entered.corrections.push_back({procs[k], number, u, itemCode, tanggal});
            }
            sent += lines;
            continue;
        }
        Line l;
        l.noBukti = number;
        l.tanggal = tanggal;
        // A customer is drawn for every document, including those that then replace it with a
        // supplier.
        l.partner = code('C', customer(rng));
        if (type < 40) { l.proc = "sp_Jlr"; }
        else if (type < 65) { l.proc = "sp_Blr"; l.partner = code('P', supplier(rng)); l.extra = "F-" + number; }
        else if (type < 70) { l.proc = "sp_Jlr"; l.kodet = "BR"; }
        else if (type < 74) { l.proc = "sp_Blr"; l.kodet = "BR"; l.partner = code('P', supplier(rng)); }
        else if (type < 79) { l.proc = "sp_SO"; l.extra = controllerCode(1 + documents % size.controllers); }
        else {
            static const char *const procs[] = {"sp_PrdBarangRakit1", "sp_PrdBarangRakit2", "sp_PrdBarangJadi"};
            l.proc = procs[pick(rng) % 3];
        }
        // Purchases take two more draws: a 5 discount on about a fifth of them, and ppn "I" on
        // about a fifth.
        if (l.proc == u"sp_Blr") { l.disc = pick(rng) < 20 ? 5 : 0; l.ppn = pick(rng) < 20 ? "I" : ""; }
        // Half the demo firm's sales are on 30 days' credit (decided without drawing, so that every
        // size draws the same numbers).
        if (size.demo && l.proc == u"sp_Jlr" && l.kodet == u"BL" && documents % 2 == 0) {
            l.tipe = QStringLiteral("K");
            l.hari = 30;
        }
        // `l` is fresh for each document but reused across its lines, so fields set for an earlier
        // line stay unless the next line sets them again.
        for (int u = 1; u <= lines; ++u) {
            l.urut = u;
            const int i = item(rng);
            if (l.proc == u"sp_PrdBarangRakit1") { l.code = rakit1Code(i); }
            else if (l.proc == u"sp_PrdBarangRakit2") { l.code = rakit2Code(i); }
            else if (l.proc == u"sp_PrdBarangJadi") { l.code = jadiCode(i); }
            else {
                // Below 60 gives a basic item, 60 to 79 a rakit1 item labelled "Barang Rakit", and
                // 80 and above a finished item. The same drawn number i picks the code within that
                // kind.
                const int k = pick(rng);
                l.jenis = k < 60 ? "Barang Dasar" : k < 80 ? "Barang Rakit" : "Barang Jadi";
                l.code = k < 60 ? basicCode(i) : k < 80 ? rakit1Code(i) : jadiCode(i);
            }
            l.qnt = qnt(rng);
            l.harga = QVariant::fromValue(priced(size, price(rng)));
            send(c, l);
            // Each sent line is kept with its urut and settings, so editAndDelete can send it
            // again under the same key.
            entered.lines.push_back(l);
        }
        sent += lines;
    }
    return entered;
}

void editAndDelete(Connection &c, Entered &entered, std::mt19937 &rng)
{
    std::uniform_int_distribution<int> pick(0, 99), qnt(1, 9), price(20, 900);
    // About one line in ten is sent again as U with a new quantity and price, and about the next
    // one in ten as D. The stored Line keeps its new choice and values.
    for (Line &l : entered.lines) {
        const int p = pick(rng);
        if (p < 10) {
            l.choice = "U";
            l.qnt = qnt(rng);
            l.harga = price(rng);
            send(c, l);
        } else if (p < 20) {
            l.choice = "D";
            send(c, l);
        }
    }
    // About 15% of correction lines are updated to in 1 and out 4, and about the next 15% are
    // deleted.
    for (const Entered::Correction &k : entered.corrections) {
        const int p = pick(rng);
        if (p < 15) { sendCorrection(c, k.proc, "U", k.noBukti, k.urut, k.code, "1", "4", k.tanggal, QString()); }
        else if (p < 30) { sendCorrection(c, k.proc, "D", k.noBukti, k.urut, k.code, "0", "0", k.tanggal, QString()); }
    }
}

void changeBills(Connection &c, const Size &size, std::mt19937 &rng)
{
    std::uniform_int_distribution<int> pick(0, 99), item(1, size.items), per(1, 4);
    const std::vector<std::tuple<ItemKind, std::function<QString(int)>, QString>> kinds{
        {ItemKind::Rakit1, rakit1Code, "Barang Dasar"}, {ItemKind::Rakit2, rakit2Code, "Barang Dasar"},
        {ItemKind::Jadi, jadiCode, "Barang Dasar"}};
    for (const auto &[kind, codeOf, label] : kinds) {
        using namespace BomParam;
        const KindInfo &k = kindInfo(kind);
        StoredProc sp(c, bomSignature(kind));
        for (int i = 1; i <= size.items; ++i) {
            if (pick(rng) >= 25) { continue; }
            const QString owner = codeOf(i);
            // A new basic component, saved; then the quantity of every line changed in place, as
            // the item dialog's line inspector writes it.
            sp.setParam(Mode, "I");
            sp.setParam(KodeBrgMade, owner);
            sp.setParam(KodeBrg, basicCode(item(rng)));
            sp.setParam(TipeKodeBrg, label);
            sp.setParam(Qnt, 1);
            sp.setParam(IsSave, "N");
            sp.setParam(TglInput, QDateTime::currentDateTime());
            sp.setParam(IDUser, "SA");
            sp.setParam(HrgBeli1, 0);
            sp.setParam(HrgJual1, 0);
            sp.execProc();
            sp.setParam(Mode, "Y");
            sp.setParam(IsSave, "Y");
            sp.execProc();
            Query q(c);
            q.add(QStringLiteral("UPDATE %1 SET Qnt=:0 WHERE %2=:1").arg(k.bomTable, k.codeColumn));
            q.setParam(0, QVariant::fromValue(Decimal(per(rng))));
            q.setParam(1, owner);
            q.exec();
        }
    }
}

void enterPayments(Connection &c, const Size &size, std::mt19937 &rng)
{
    using namespace JatuhTempoParam;
    // Every month, on day 25 at 10:00, about half the customers pay. What they owe is the sum of
    // sisa() over their credit sales dated up to that moment.
    std::uniform_int_distribution<int> pick(0, 99), share(30, 90);
    static const char *const ways[] = {"Transfer", "Tunai", "Giro"};
    StoredProc sp(c, jatuhTempoSignature());
    for (int bulan = 1; bulan <= size.months; ++bulan) {
        const QDateTime day(QDate(size.year, bulan, 25), QTime(10, 0));
        for (int i = 1; i <= size.customers; ++i) {
            if (pick(rng) >= 50) { continue; }
            Decimal owed;
            for (const Receivables::CreditSale &s : Receivables::creditSales(c, QStringLiteral("h.KodeCust=:0"), {code('C', i)})) {
                if (s.tanggal <= day) { owed += s.sisa(); }
            }
            // Whole thousands of Rupiah, as people pay.
            const Decimal amount = Decimal((owed * Decimal(share(rng)) / Decimal(100)).toLongLong() / 1000 * 1000);
            if (amount <= Decimal()) { continue; }
            // The payment method depends only on the customer's number (i % 3), so customer 1
            // always pays by the second method.
            const QString way = QString::fromLatin1(ways[size_t(i) % std::size(ways)]);
            sp.setParam(KodeCust, code('C', i));
            sp.setParam(Tanggal, day);
            sp.setParam(PembayaranK, QVariant::fromValue(amount));
            sp.setParam(Carabayar, way);
            sp.setParam(Ketcarabayar, way == u"Giro" ? QStringLiteral("Giro BCA") : QString());
            sp.setParam(Keterangan, QStringLiteral("Pembayaran %1").arg(customerName(size, i)));
            sp.execProc();
        }
    }
}

int demoYear(QDate today)
{
    // With a demo of 4 months and today in month 5 or later, this year is used; in month 4 or
    // earlier, last year is used. That way no generated document falls after today's month.
    return today.month() > demo(today.year()).months ? today.year() : today.year() - 1;
}

bool isEmptyFirm(Connection &c)
{
    // A single row in any of these four tables counts as data, and the check stops at the first
    // table that has one.
    for (const char *table : {"dbBarang", "dbCustomer", "dbJual", "dbBeli"}) {
        Query q(c);
        q.add(QStringLiteral("SELECT count(*) AS n FROM %1").arg(QLatin1String(table)));
        q.open();
        if (q.fieldByName("n").asInteger() > 0) { return false; }
    }
    return true;
}

void createDemoFirm(Connection &c, unsigned seed, int year)
{
    // The steps share one generator seeded once, so their order decides every drawn figure.
    // Reordering or adding a draw changes all data after it.
    registerServerProcedures();
    const Size size = demo(year);
    std::mt19937 rng(seed);
    createMasters(c, size, rng);
    enterOpeningStock(c, size, rng);
    Entered entered = enterDocuments(c, size, rng);
    editAndDelete(c, entered, rng);
    enterPayments(c, size, rng);
    // SA starts in the demo's last month, where its documents are.
    DbTransaction t(c);
    Query remove(c);
    remove.add(QStringLiteral("DELETE FROM dbPeriode WHERE pemakai=:0"));
    remove.setParam(0, QStringLiteral("SA"));
    remove.exec();
    Query insert(c);
    insert.add(QStringLiteral("INSERT INTO dbPeriode (pemakai, Bulan, Tahun) VALUES (:0, :1, :2)"));
    insert.setParam(0, QStringLiteral("SA"));
    insert.setParam(1, QStringLiteral("%1").arg(size.months, 2, 10, QLatin1Char('0')));
    insert.setParam(2, QString::number(year));
    insert.exec();
    // The UPDATE has no WHERE clause, so every row of dbkoneksi gets the demo firm's name, street
    // and city.
    c.execute(QStringLiteral("UPDATE dbkoneksi SET koneksi1='CV Mebel Jati Makmur', koneksi2='Jl. Raya Jepara-Kudus Km 5',"
                             " koneksi3='Jepara'"));
    t.commit();
}

void recalculate(Connection &c, int fromMonth, int toMonth, int year, bool withRakit2)
{
    if (fromMonth > toMonth) { return; }   // an empty range, as a loop over it would do
    // Recalculates from fromMonth to toMonth of one year. An error carried in the result is
    // rethrown as it is, and any outcome other than Finished becomes a DbError carrying the
    // result's message.
    RecalculationRun run({.from = {fromMonth, year}, .to = {toMonth, year}}, {.withRakit2 = withRakit2});
    const RecalcResult result = run.run(c);
    if (result.error) { throw *result.error; }
    if (result.outcome != RecalcResult::Outcome::Finished) {
        throw DbError(result.message(), QStringLiteral("FirmGenerator::recalculate"));
    }
}

}
