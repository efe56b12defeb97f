#pragma once
// A synthetic firm, reproducible from a seed: items of the four kinds with bills of materials
// (written directly), groups, customers, suppliers and controllers (through their master
// procedures), then opening stock and documents of every type entered through the server
// procedures as the windows enter them. The stock tests use the small size, the benchmarks size M,
// `kelvora-admin demo` and the first start the demo size: a furniture workshop with Indonesian
// names and Rupiah prices, credit sales and payments.
#include "platform/db/Decimal.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <random>
#include <utility>
#include <vector>

class Connection;

namespace FirmGenerator {

struct Size {
    int items;        // of each kind
    int customers;
    int suppliers;
    int lines;        // document lines in all
    int months;       // from January of `year`
    int year;
    bool demo = false;   // Indonesian names, Rupiah prices, groups, credit sales and payments
    int controllers = 1;
};

inline Size small() { return {12, 4, 3, 240, 3, 2024}; }
inline Size medium() { return {5000, 300, 100, 60000, 12, 2024}; }
inline Size demo(int year)
{
    return {.items = 16, .customers = 36, .suppliers = 24, .lines = 600, .months = 4, .year = year, .demo = true,
            .controllers = 12};
}

QString basicCode(int i);    // B00001
QString rakit1Code(int i);   // R00001
QString rakit2Code(int i);   // S00001
QString jadiCode(int i);     // J00001
QString partnerCode(char prefix, int i);

// One trading or production line as a document window sends it to its line procedure.
struct Line {
    QString proc = "sp_Jlr";   // sp_Jlr, sp_Blr, sp_SO, sp_PrdBarangJadi, ...
    QString choice = "I";
    QString kodet = "BL";
    QString noBukti = "0000001/01/2024";
    int urut = 1;
    QString code;
    QString jenis = "Barang Dasar";
    QVariant qnt = 1, harga = 0, isi = 1, discRp = 0;
    QDate tanggal = QDate(2024, 1, 10);
    QString gdg;
    QVariant disc = 0;
    QString ppn;
    QString noSo = "-";
    QString link = "-";
    QString partner = "C1";
    QString extra;   // @noFaktur / @KodeController
    QString tipe = "T";   // "K": a credit sale, due after `hari` days
    int hari = 0;
};

// Sends the line through its procedure; throws DbError when the procedure fails.
void send(Connection &c, const Line &l);
// A correction line (sp_Koreksi and its members).
void sendCorrection(Connection &c, const QString &proc, const QString &choice, const QString &noBukti, int urut,
                    const QString &code, const char *qntIn, const char *qntOut, QDate tanggal = QDate(2024, 1, 10),
                    const QString &gdg = QString());
// The opening stock of one row (Sp_SetQnt and its members).
void setOpening(Connection &c, const QString &proc, const QString &code, int bulan, int tahun, const char *qnt,
                const char *value, const QString &gdg = "A");

// Items, bills of materials, customers, suppliers and a controller, in one transaction.
void createMasters(Connection &c, const Size &size, std::mt19937 &rng);
// Opening stock in January of every item. Answers the entered figures by (stock table, code).
QHash<QString, std::pair<Decimal, Decimal>> enterOpeningStock(Connection &c, const Size &size, std::mt19937 &rng);

struct Entered {
    std::vector<Line> lines;
    struct Correction { QString proc, noBukti; int urut; QString code; QDate tanggal; };
    std::vector<Correction> corrections;
};
// Documents of every type spread over the months, `size.lines` lines in all.
Entered enterDocuments(Connection &c, const Size &size, std::mt19937 &rng);
// Edits a share of the entered lines (new quantity and price) and deletes another share.
void editAndDelete(Connection &c, Entered &entered, std::mt19937 &rng);
// Changes the bills of materials of a share of the made items (quantities, a component added or
// removed), through the bill-of-materials procedures as the item dialogs do.
void changeBills(Connection &c, const Size &size, std::mt19937 &rng);

// Payments of a share of the customers against their credit sales (sp_JatuhTempo), on the 25th
// of each month. Only the demo firm has credit sales.
void enterPayments(Connection &c, const Size &size, std::mt19937 &rng);

// The whole demo firm on a database with the schema and no items yet, and SA's working period
// on its last month. The same seed and year give the same firm.
void createDemoFirm(Connection &c, unsigned seed, int year);
// The year the demo firm is dated in: its months lie in the past as of `today`.
int demoYear(QDate today);
// True when the database has no item, customer or document yet (a demo may be added).
bool isEmptyFirm(Connection &c);

// The recalculation window's run: months in order, per month the kinds in the window's order
// (basic 0, assembly I 1, [assembly II 2,] finished 3), the preparation once and then every item
// in code order, each call its own transaction.
void recalculate(Connection &c, int fromMonth, int toMonth, int year, bool withRakit2 = false);

}
