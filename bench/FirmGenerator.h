/*
 * Builds the firm in a fixed order: createMasters writes every master row first, because the stock
 * procedures that follow name the item, customer, supplier and controller codes it made; then
 * enterOpeningStock, then enterDocuments, whose Entered record editAndDelete later sends back as
 * updates and deletions. recalculate then walks the months over whatever those calls left. Every
 * random figure comes from the one mt19937 the caller passes through all of them, so the firm
 * depends on the seed and on the order of the draws: adding, removing or moving a draw changes
 * every row that follows it.
 */
#pragma once
// A synthetic firm, reproducible from a seed: items of the four kinds with bills of materials,
// customers and suppliers (written directly: they are not what is measured), then opening stock
// and documents of every type entered through the server procedures as the windows enter them.
// The stock tests use the small size; the benchmarks size M.
#include "../tests/procedures/StockTestSupport.h"

#include <QElapsedTimer>
#include <functional>
#include <random>

namespace FirmGenerator {

// Each kind gets `items` codes, so the firm has four times that many items. `lines` includes
// correction lines, and `months` counts months from January of `year`.
struct Size {
    int items;        // of each kind
    int customers;
    int suppliers;
    int lines;        // document lines in all
    int months;       // from January of `year`
    int year;
};

// The tests' size: 12 items of each kind (48 in all), 240 lines spread over January to March 2024.
inline Size small() { return {12, 4, 3, 240, 3, 2024}; }
inline Size medium() { return {5000, 300, 100, 60000, 12, 2024}; }

// Pads the number to five digits after the letter, so code('B', 42) gives "B00042". While i has
// five digits or fewer, sorting the codes as text gives numeric order.
inline QString code(char prefix, int i) { return QStringLiteral("%1%2").arg(QLatin1Char(prefix)).arg(i, 5, 10, QLatin1Char('0')); }
// Each kind has its own letter: B for basic, R for assembly I, S for assembly II and J for
// finished items.
inline QString basicCode(int i) { return code('B', i); }
inline QString rakit1Code(int i) { return code('R', i); }
inline QString rakit2Code(int i) { return code('S', i); }
inline QString jadiCode(int i) { return code('J', i); }

// Multi-row INSERT of `rows` (each a list of values) into `table` (`columns`), in chunks.
inline void insertRows(Connection &c, const QString &table, const QStringList &columns, const std::vector<QVariantList> &rows)
{
    // Each statement carries at most 200 rows. For the nine item columns that is 1,800
    // placeholders; 5,000 items make 25 statements.
    constexpr int Chunk = 200;
    for (size_t start = 0; start < rows.size(); start += Chunk) {
        // A fresh Query for each chunk starts the placeholder numbering at :0 again.
        Query q(c);
        QStringList tuples;
        // n runs on across every row of the chunk, so each value gets its own placeholder: the
        // second row of nine values uses :9 to :17.
        int n = 0;
        // The last chunk may be short. With no rows the outer loop never runs, and no statement is
        // sent.
        for (size_t r = start; r < std::min(rows.size(), start + Chunk); ++r) {
            QStringList marks;
            for (const QVariant &v : rows[r]) {
                marks << QStringLiteral(":%1").arg(n);
                q.setParam(n++, v);
            }
            tuples << QStringLiteral("(") + marks.join(u',') + QStringLiteral(")");
        }
        // Only the values are bound. The table and column names are placed into the text as they
        // are given.
        q.add(QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(table, columns.join(u','), tuples.join(u',')));
        q.exec();
    }
}

// Turns whole numbers into Decimal so that the price and limit columns get decimal values.
inline QVariant money(int v) { return QVariant::fromValue(Decimal(v)); }

// Items, bills of materials, customers, suppliers and a controller, in one transaction.
inline void createMasters(Connection &c, const Size &size, std::mt19937 &rng)
{
    // All master rows go in under this one transaction, and the commit at the end is its only
    // commit.
    DbTransaction t(c);
    // One price distribution serves basic buy prices, assembled prices and customer credit limits.
    std::uniform_int_distribution<int> price(10, 500);
    std::uniform_int_distribution<int> item(1, size.items);
    std::uniform_int_distribution<int> per(1, 3);
    std::vector<QVariantList> basic;
    for (int i = 1; i <= size.items; ++i) {
        // The sell price adds half the buy price with integer division: a buy price of 125 sells
        // at 187.
        const int buy = price(rng);
        basic.push_back({basicCode(i), QStringLiteral("Barang %1").arg(i), "G1", "S1", "PCS", 1, money(buy),
                         money(buy + buy / 2), 0});
    }
    insertRows(c, "dbBarang", {"KodeBrg", "NamaBrg", "KodeGrp", "KodeSubGrp", "Sat_1", "Isi1", "HrgBeli_1", "HrgJual_1", "Aktif"}, basic);
    // Writes one assembled kind. For each item it picks one random component for every entry in
    // `components`. The kind's table and its bill-of-materials table are named by appending the
    // suffix.
    const auto made = [&](const QString &suffix, const std::function<QString(int)> &codeOf,
                          const std::vector<std::pair<QString, std::function<QString(int)>>> &components) {
        std::vector<QVariantList> items, bom;
        for (int i = 1; i <= size.items; ++i) {
            items.push_back({codeOf(i), QStringLiteral("%1 %2").arg(suffix).arg(i), "SET", money(price(rng) * 3),
                             money(price(rng) * 5), 0});
            // A repeated component is skipped, so an item can have fewer BOM rows than entries:
            // two draws that land on the same basic item leave two rows.
            QSet<QString> used;
            for (const auto &[label, componentOf] : components) {
                const QString component = componentOf(item(rng));
                if (used.contains(component)) { continue; }
                used.insert(component);
                // Each BOM row holds the parent, the component, its kind label, a quantity of 1 to
                // 3, zero prices and isSave "Y".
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
    made("Jadi", jadiCode, {{"Barang Dasar", basicCode}, {"Barang Rakit", rakit1Code}, {"Barang Rakit II", rakit2Code}});
    std::vector<QVariantList> customers, suppliers;
    for (int i = 1; i <= size.customers; ++i) {
        // Credit limits run from 10,000 to 500,000 in steps of 1,000.
        customers.push_back({code('C', i), QStringLiteral("Customer %1").arg(i), money(price(rng) * 1000)});
    }
    for (int i = 1; i <= size.suppliers; ++i) { suppliers.push_back({code('P', i), QStringLiteral("Supplier %1").arg(i)}); }
    insertRows(c, "dbCustomer", {"KodeCust", "NamaCust", "Plafond"}, customers);
    insertRows(c, "dbSupplier", {"KodeSupp", "NamaSupp"}, suppliers);
    // The single controller K1 is the one that sales-order lines in enterDocuments name as their
    // extra value.
    insertRows(c, "dbController", {"KodeController", "NamaController"}, {{"K1", "Controller"}});
    t.commit();
}

// Opening stock in January of every item through Sp_SetQnt and its members. Answers the entered
// figures by (stock table, code).
inline QHash<QString, std::pair<Decimal, Decimal>> enterOpeningStock(Connection &c, const Size &size, std::mt19937 &rng)
{
    std::uniform_int_distribution<int> qnt(20, 200);
    std::uniform_int_distribution<int> unit(10, 500);
    QHash<QString, std::pair<Decimal, Decimal>> entered;
    // Each entry holds the kind's procedure, the stock table used only as the key prefix of the
    // result, and the kind's code maker.
    const std::vector<std::tuple<QString, QString, std::function<QString(int)>>> kinds{
        {"Sp_SetQnt", "dbStock", basicCode}, {"Sp_SetQntBarangRakit1", "dbStockBarangRakit1", rakit1Code},
        {"Sp_SetQntBarangRakit2", "dbStockBarangRakit2", rakit2Code}, {"Sp_SetQntBarangJadi", "dbStockBarangJadi", jadiCode}};
    for (const auto &[proc, table, codeOf] : kinds) {
        // One prepared call per kind serves all its items. Positions 1 to 6 in setParam follow the
        // order of the names here.
        StoredProc sp(c, proc + ";1", StockTest::params({"@KodeBrg", "@Bulan", "@Tahun", "@QntAwl", "@HrgAWL", "@KodeGdg"}));
        for (int i = 1; i <= size.items; ++i) {
            const int q = qnt(rng);
            // The opening value is quantity times unit price, for example 50 × 120 = 6,000.
            const Decimal value = Decimal(q) * Decimal(unit(rng));
            sp.setParam(1, codeOf(i));
            // Every opening entry is made in month 1 and warehouse "A".
            sp.setParam(2, 1);
            sp.setParam(3, size.year);
            sp.setParam(4, QVariant::fromValue(Decimal(q)));
            sp.setParam(5, QVariant::fromValue(value));
            sp.setParam(6, "A");
            sp.execProc();
            // Keys look like "dbStock/B00001".
            entered.insert(table + "/" + codeOf(i), {Decimal(q), value});
        }
    }
    return entered;
}

// Keeps every document line and correction as it was sent, so editAndDelete can send each one
// again with a new choice.
struct Entered {
    std::vector<StockTest::Line> lines;
    struct Correction { QString proc, noBukti; int urut; QString code; QDate tanggal; };
    std::vector<Correction> corrections;
};

// Documents of every type spread over the months, `size.lines` lines in all.
inline Entered enterDocuments(Connection &c, const Size &size, std::mt19937 &rng)
{
    using StockTest::Line;
    Entered entered;
    // Days stop at 28, so every month, February included, has a valid date. pick gives 0 to 99 and
    // is used as a percentage.
    std::uniform_int_distribution<int> month(1, size.months), day(1, 28), perDoc(1, 8), pick(0, 99);
    std::uniform_int_distribution<int> item(1, size.items), customer(1, size.customers), supplier(1, size.suppliers);
    std::uniform_int_distribution<int> qnt(1, 6), price(20, 900);
    int sent = 0, documents = 0;
    while (sent < size.lines) {
        const int type = pick(rng);
        const QDate tanggal(size.year, month(rng), day(rng));
        // The last document is cut short so the total comes out exact: with 238 of 240 lines sent
        // and a draw of 5, it gets 2 lines.
        const int lines = std::min(perDoc(rng), size.lines - sent);
        // The running count increases for every document of any type, so numbers never repeat. The
        // 12th document, in March 2024, is "0000012/03/2024".
        const QString number = QStringLiteral("%1/%2/%3").arg(++documents, 7, 10, QLatin1Char('0')).arg(tanggal.month(), 2, 10, QLatin1Char('0')).arg(size.year);
        // Draws of 90 to 99 make about 10% of documents corrections. k picks the procedure and the
        // code kind together.
        if (type >= 90) {   // corrections
            static const char *const procs[] = {"sp_Koreksi", "sp_KoreksiBarangRakit1", "sp_KoreksiBarangRakit2", "sp_KoreksiBarangJadi"};
            static const std::function<QString(int)> codes[] = {basicCode, rakit1Code, rakit2Code, jadiCode};
            const int k = pick(rng) % 4;
            for (int u = 1; u <= lines; ++u) {
                const QString itemCode = codes[k](item(rng));
                // About half the lines send ("3","0") and the rest send ("0","2").
                const bool in = pick(rng) < 50;
                StockTest::sendCorrection(procs[k], "I", number, u, itemCode, in ? "3" : "0", in ? "0" : "2", tanggal, QString(), c);
                entered.corrections.push_back({procs[k], number, u, itemCode, tanggal});
            }
            sent += lines;
            continue;
        }
        Line l;
        l.noBukti = number;
        l.tanggal = tanggal;
        // A customer is drawn for every document, even when a purchase replaces it with a
        // supplier.
        l.partner = code('C', customer(rng));
        // Out of 100: 0–39 is a sale, 40–64 a purchase with invoice "F-" plus the number, 65–69 a
        // sale with BR, 70–73 a purchase with BR, 74–78 a sales order for K1, and 79–89
        // production.
        if (type < 40) { l.proc = "sp_Jlr"; }
        else if (type < 65) { l.proc = "sp_Blr"; l.partner = code('P', supplier(rng)); l.extra = "F-" + number; }
        else if (type < 70) { l.proc = "sp_Jlr"; l.kodet = "BR"; }
        else if (type < 74) { l.proc = "sp_Blr"; l.kodet = "BR"; l.partner = code('P', supplier(rng)); }
        else if (type < 79) { l.proc = "sp_SO"; l.extra = "K1"; }
        else {
            static const char *const procs[] = {"sp_PrdBarangRakit1", "sp_PrdBarangRakit2", "sp_PrdBarangJadi"};
            l.proc = procs[pick(rng) % 3];
        }
        // Purchases draw twice: 20% get a discount of 5 and 20% get PPN "I".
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
            StockTest::send(l, c);
            // A copy of the line is stored after sending it. l is reused, and only urut, code,
            // jenis, qnt and harga change from one line to the next.
            entered.lines.push_back(l);
        }
        sent += lines;
    }
    return entered;
}

// Edits a share of the entered lines (new quantity and price) and deletes another share.
inline void editAndDelete(Connection &c, Entered &entered, std::mt19937 &rng)
{
    // Edited quantities are drawn from 1 to 9, while entered ones came from 1 to 6.
    std::uniform_int_distribution<int> pick(0, 99), qnt(1, 9), price(20, 900);
    for (StockTest::Line &l : entered.lines) {
        const int p = pick(rng);
        // About 10% of lines are updated and 10% deleted. The new choice and figures are written
        // into the stored copy.
        if (p < 10) {
            l.choice = "U";
            l.qnt = qnt(rng);
            l.harga = price(rng);
            StockTest::send(l, c);
        } else if (p < 20) {
            l.choice = "D";
            StockTest::send(l, c);
        }
    }
    for (const Entered::Correction &k : entered.corrections) {
        const int p = pick(rng);
        // About 15% of corrections are updated with ("1","4") and 15% deleted.
        if (p < 15) { StockTest::sendCorrection(k.proc, "U", k.noBukti, k.urut, k.code, "1", "4", k.tanggal, QString(), c); }
        else if (p < 30) { StockTest::sendCorrection(k.proc, "D", k.noBukti, k.urut, k.code, "0", "0", k.tanggal, QString(), c); }
    }
}

// The recalculation window's run: months in order, per month the kinds in the window's order
// (basic 0, assembly I 1, finished 3; `withRakit2` adds assembly II before the finished items),
// the preparation once and then every item in code order, each call its own transaction.
inline void recalculate(Connection &c, int fromMonth, int toMonth, int year, bool withRakit2 = false)
{
    // Both calls are prepared once and reused for every month and kind.
    StoredProc prep(c, "sp_proseshitungulangprep;1", StockTest::params({"@bulan", "@tahun", "@tipebrg"}));
    StoredProc item(c, "sp_proseshitungulang;1", StockTest::params({"@bulan", "@tahun", "@tipebrg", "@kodebrg"}));
    // Kind numbers go with queries that return item codes in code order.
    std::vector<std::pair<int, QString>> kinds{{0, "Select Kodebrg from dbbarang order by kodebrg"},
                                               {1, "Select Kodebrgrakit1 from dbbarangrakit1 order by kodebrgrakit1"}};
    if (withRakit2) { kinds.push_back({2, "Select Kodebrgrakit2 from dbbarangrakit2 order by kodebrgrakit2"}); }
    kinds.push_back({3, "Select Kodebrgjadi from dbbarangjadi order by kodebrgjadi"});
    for (int m = fromMonth; m <= toMonth; ++m) {
        for (const auto &[tipe, sql] : kinds) {
            // Before each kind's preparation, its codes are read again. With 3 months, 12 items
            // and no assembly II, that is 9 preparations and 108 item calls.
            Query items = StockTest::open(sql, {}, c);
            prep.setParam(1, m);
            prep.setParam(2, year);
            prep.setParam(3, tipe);
            prep.execProc();
            for (items.first(); !items.eof(); items.next()) {
                item.setParam(1, m);
                item.setParam(2, year);
                item.setParam(3, tipe);
                item.setParam(4, items.field(0).asString());
                item.execProc();
            }
        }
    }
}

}
