#include "data/firm/FirmGenerator.h"

#include "data/procedures/ItemProcedures.h"
#include "data/procedures/LineProcedures.h"
#include "data/procedures/OpeningStock.h"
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

QString code(char prefix, int i) { return QStringLiteral("%1%2").arg(QLatin1Char(prefix)).arg(i, 5, 10, QLatin1Char('0')); }

QVariant money(int v) { return QVariant::fromValue(Decimal(v)); }
QVariant amount(const char *text) { return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(text))); }

// Multi-row INSERT of `rows` (each a list of values) into `table` (`columns`), in chunks.
void insertRows(Connection &c, const QString &table, const QStringList &columns, const std::vector<QVariantList> &rows)
{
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
    for (const LineProcedure *p : {&spJlr(), &spBlr(), &spSO(), &productionProcedure(ItemKind::Jadi),
                                   &productionProcedure(ItemKind::Rakit1), &productionProcedure(ItemKind::Rakit2)}) {
        if (p->signature.name.compare(proc, Qt::CaseInsensitive) == 0) { return *p; }
    }
    throw DbError(QStringLiteral("Prosedur baris %1 tidak dikenal").arg(proc), QStringLiteral("FirmGenerator"));
}

const ProcSignature &correctionByName(const QString &proc)
{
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

} // namespace

QString basicCode(int i) { return code('B', i); }
QString rakit1Code(int i) { return code('R', i); }
QString rakit2Code(int i) { return code('S', i); }
QString jadiCode(int i) { return code('J', i); }
QString partnerCode(char prefix, int i) { return code(prefix, i); }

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
        {Ppn, l.ppn}, {Tipe, "T"}, {Hari, 0}, {Kurs, 1}, {Disc, l.disc}, {Ongkos, 0}, {Lain, 0}, {NoSjln, ""},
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
    DbTransaction t(c);
    std::uniform_int_distribution<int> price(10, 500);
    std::uniform_int_distribution<int> item(1, size.items);
    std::uniform_int_distribution<int> per(1, 3);
    std::vector<QVariantList> basic;
    for (int i = 1; i <= size.items; ++i) {
        const int buy = price(rng);
        basic.push_back({basicCode(i), QStringLiteral("Barang %1").arg(i), "G1", "S1", "PCS", 1, money(buy),
                         money(buy + buy / 2), 0});
    }
    insertRows(c, "dbBarang", {"KodeBrg", "NamaBrg", "KodeGrp", "KodeSubGrp", "Sat_1", "Isi1", "HrgBeli_1", "HrgJual_1", "Aktif"}, basic);
    const auto made = [&](const QString &suffix, const std::function<QString(int)> &codeOf,
                          const std::vector<std::pair<QString, std::function<QString(int)>>> &components) {
        std::vector<QVariantList> items, bom;
        for (int i = 1; i <= size.items; ++i) {
            items.push_back({codeOf(i), QStringLiteral("%1 %2").arg(suffix).arg(i), "SET", money(price(rng) * 3),
                             money(price(rng) * 5), 0});
            QSet<QString> used;
            for (const auto &[label, componentOf] : components) {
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
    made("Rakit1", rakit1Code, {{"Barang Dasar", basicCode}, {"Barang Dasar", basicCode}, {"Barang Dasar", basicCode}});
    made("Rakit2", rakit2Code, {{"Barang Dasar", basicCode}, {"Barang Dasar", basicCode}, {"Barang Rakit I", rakit1Code}});
    made("Jadi", jadiCode, {{"Barang Dasar", basicCode}, {"Barang Rakit", rakit1Code}, {"Barang Rakit", rakit1Code}});
    std::vector<QVariantList> customers, suppliers;
    for (int i = 1; i <= size.customers; ++i) {
        customers.push_back({code('C', i), QStringLiteral("Customer %1").arg(i), money(price(rng) * 1000)});
    }
    for (int i = 1; i <= size.suppliers; ++i) { suppliers.push_back({code('P', i), QStringLiteral("Supplier %1").arg(i)}); }
    insertRows(c, "dbCustomer", {"KodeCust", "NamaCust", "Plafond"}, customers);
    insertRows(c, "dbSupplier", {"KodeSupp", "NamaSupp"}, suppliers);
    insertRows(c, "dbController", {"KodeController", "NamaController"}, {{"K1", "Controller"}});
    t.commit();
}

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
            const Decimal value = Decimal(q) * Decimal(unit(rng));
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
        const int type = pick(rng);
        const QDate tanggal(size.year, month(rng), day(rng));
        const int lines = std::min(perDoc(rng), size.lines - sent);
        const QString number = QStringLiteral("%1/%2/%3").arg(++documents, 7, 10, QLatin1Char('0')).arg(tanggal.month(), 2, 10, QLatin1Char('0')).arg(size.year);
        if (type >= 90) {   // corrections
            static const char *const procs[] = {"sp_Koreksi", "sp_KoreksiBarangRakit1", "sp_KoreksiBarangRakit2", "sp_KoreksiBarangJadi"};
            static const std::function<QString(int)> codes[] = {basicCode, rakit1Code, rakit2Code, jadiCode};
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
        l.partner = code('C', customer(rng));
        if (type < 40) { l.proc = "sp_Jlr"; }
        else if (type < 65) { l.proc = "sp_Blr"; l.partner = code('P', supplier(rng)); l.extra = "F-" + number; }
        else if (type < 70) { l.proc = "sp_Jlr"; l.kodet = "BR"; }
        else if (type < 74) { l.proc = "sp_Blr"; l.kodet = "BR"; l.partner = code('P', supplier(rng)); }
        else if (type < 79) { l.proc = "sp_SO"; l.extra = "K1"; }
        else {
            static const char *const procs[] = {"sp_PrdBarangRakit1", "sp_PrdBarangRakit2", "sp_PrdBarangJadi"};
            l.proc = procs[pick(rng) % 3];
        }
        if (l.proc == u"sp_Blr") { l.disc = pick(rng) < 20 ? 5 : 0; l.ppn = pick(rng) < 20 ? "I" : ""; }
        for (int u = 1; u <= lines; ++u) {
            l.urut = u;
            const int i = item(rng);
            if (l.proc == u"sp_PrdBarangRakit1") { l.code = rakit1Code(i); }
            else if (l.proc == u"sp_PrdBarangRakit2") { l.code = rakit2Code(i); }
            else if (l.proc == u"sp_PrdBarangJadi") { l.code = jadiCode(i); }
            else {
                const int k = pick(rng);
                l.jenis = k < 60 ? "Barang Dasar" : k < 80 ? "Barang Rakit" : "Barang Jadi";
                l.code = k < 60 ? basicCode(i) : k < 80 ? rakit1Code(i) : jadiCode(i);
            }
            l.qnt = qnt(rng);
            l.harga = price(rng);
            send(c, l);
            entered.lines.push_back(l);
        }
        sent += lines;
    }
    return entered;
}

void editAndDelete(Connection &c, Entered &entered, std::mt19937 &rng)
{
    std::uniform_int_distribution<int> pick(0, 99), qnt(1, 9), price(20, 900);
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

void recalculate(Connection &c, int fromMonth, int toMonth, int year, bool withRakit2)
{
    if (fromMonth > toMonth) { return; }   // an empty range, as a loop over it would do
    RecalculationRun run({.from = {fromMonth, year}, .to = {toMonth, year}}, {.withRakit2 = withRakit2});
    const RecalcResult result = run.run(c);
    if (result.error) { throw *result.error; }
    if (result.outcome != RecalcResult::Outcome::Finished) {
        throw DbError(result.message(), QStringLiteral("FirmGenerator::recalculate"));
    }
}

}
