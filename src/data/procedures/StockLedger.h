#pragma once
// The stock and cost rules shared by the document line procedures, the opening stock and the
// recalculation. One stock row holds one item in one warehouse for one month (dbStock and its
// three siblings); every change goes through a StockLedger so that the rows of an item always
// satisfy the same arithmetic:
//
//   opening   = the opening stock entered for the row, if one was; else what the warehouse's
//               previous row closed with
//   average   = per item and month over all warehouses, the moving average (restateRows)
//   closing   = opening + ins - outs, in quantity and in value
//
// Priced ins (purchases, production of the made item) bring their own value; every other in
// (sales returns, corrections in) and every out is valued at the month's average.
#include "data/procedures/ProcSql.h"
#include "platform/db/Decimal.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <limits>
#include <map>
#include <optional>
#include <vector>

class Connection;

enum class ItemKind { Basic, Rakit1, Rakit2, Jadi };

struct KindInfo {
    ItemKind kind;
    QString itemTable;    // dbBarang
    QString codeColumn;   // KodeBrg
    QString nameColumn;   // NamaBrg
    QString unitColumn;   // Sat_1 / Sat1
    QString stockTable;   // dbStock
    QString bomTable;     // bill of materials of a made kind, empty for basic items
    QString jenisBrg;     // the kind's text on trading lines ("Barang Dasar", ...)
    bool made = false;
};

const KindInfo &kindInfo(ItemKind kind);
// The kind a line's JenisBrg or a bill-of-materials type label names; nullopt when unknown.
// "Barang Rakit" and "Barang Rakit I" are assembly I, "Barang Rakit II" assembly II.
std::optional<ItemKind> kindFromLabel(const QString &label);

// Stock movement pairs (Qnt.../Hrg...) of a stock row.
enum class Move { Pbl, Rpb, Pnj, Rpj, Adi, Ado, Tri, Tro, Uki, Uko, Pro };
constexpr int MoveCount = 11;
QString moveName(Move m);       // "Pbl"
bool isIn(Move m);
bool isPriced(Move m);          // purchases and production bring their own value

// Month as one integer: tahun * 12 + bulan - 1.
inline int periodOf(int bulan, int tahun) { return tahun * 12 + bulan - 1; }
inline int bulanOf(int period) { return period % 12 + 1; }
inline int tahunOf(int period) { return period / 12; }

// Quantities move in base units: a unit content of 0 or less counts as 1. Rounded to 2 places,
// the precision the stock columns keep.
Decimal baseQuantity(Decimal qnt, Decimal isi);
Decimal round2(Decimal d);

struct StockRow {
    QString gdg;
    int period = 0;
    Decimal awlQ, awlV;              // opening
    Decimal xQ, xV;                  // entered opening stock (XQntAwl / XHrgAwl)
    bool entered = false;            // an opening stock was entered for the row (FlagAwl)
    Decimal q[MoveCount], v[MoveCount];
    Decimal rata;                    // the month's average (HrgRata)
    bool isNew = false;

    Decimal inQuantity() const;
    Decimal outQuantity() const;
    Decimal closingQuantity() const;
    Decimal closingValue() const;
    bool sameFigures(const StockRow &o) const;
};

class StockLedger {
public:
    explicit StockLedger(Connection &c);
    Connection &connection() { return m_c; }

    // Locks the item row for the rest of the transaction (PostgreSQL), reads its stock rows and
    // answers its stored code (as the item table spells it); nullopt when the item does not
    // exist. Locking an item this ledger holds already costs nothing.
    std::optional<QString> lockItem(ItemKind kind, const QString &code);
    // Locks several items in the order given (one round trip on PostgreSQL); each item's stored
    // code or nullopt, as lockItem answers.
    std::vector<std::optional<QString>> lockItems(const std::vector<std::pair<ItemKind, QString>> &items);
    // Reads, without a lock and in one statement, every item of the kind whose code lies from
    // `first` to `last` in the database's order, with its stock rows: a first look at many items
    // (a later lockItem reads an item again). Answers their stored codes, in that order.
    std::vector<QString> readItems(ItemKind kind, const QString &first, const QString &last);
    // Whether restating the item's rows as read would change any of them or the item's average.
    bool restateChanges(ItemKind kind, const QString &code);

    // Adds `qty` base units (and, for a priced in, `value`) to the movement of one row.
    // Nothing is written until settle().
    void move(ItemKind kind, const QString &code, const QString &gdg, int period, Move m, Decimal qty,
              Decimal value = Decimal());
    // Enters the opening stock of a row: its opening becomes `qty` / `value`, whatever the
    // previous month closes with.
    void setOpening(ItemKind kind, const QString &code, const QString &gdg, int period, Decimal qty, Decimal value);
    // Makes sure the row exists (with nothing entered).
    void ensureRow(ItemKind kind, const QString &code, const QString &gdg, int period);
    // Replaces the movements of a row (recalculation); `qty`/`value` per Move.
    void replaceMovements(ItemKind kind, const QString &code, const QString &gdg, int period,
                          const Decimal (&qty)[MoveCount], const Decimal (&value)[MoveCount]);

    // An item whose average changed in some of its months (the months of its rows, ascending).
    struct AverageChange {
        ItemKind kind;
        QString code;
        std::vector<int> periods;
    };
    // Writes every touched item's rows back, restated by the rules above, and the item's latest
    // average into HrgAvg/TglAvg/BulanAvg/TahunAvg. Answers the items whose averages moved.
    std::vector<AverageChange> settle();
    // The same with the writes added to `writes` for the caller to send (every changed item's
    // rows and average go in one round trip, with the caller's own statements).
    std::vector<AverageChange> settle(ProcSql::Batch &writes);
    // Restates the rows of an item without any change (recalculation of one item).
    void restate(ItemKind kind, const QString &code);
    // From now on restate() and restateChanges() leave the rows of months before `period` as
    // they are stored (the locked months).
    void keepMonthsBefore(int period) { m_keepBefore = period; }

    // The item's average for the month after settle() (from its rows; 0 without any).
    Decimal average(ItemKind kind, const QString &code, int period);
    // The item's rows as last read or written.
    const std::vector<StockRow> &rows(ItemKind kind, const QString &code);

private:
    struct Pending {
        enum Type { Delta, Opening, Ensure, Replace } type;
        QString gdg;
        int period;
        Decimal q[MoveCount], v[MoveCount];
        Decimal openQ, openV;
    };
    struct ItemState {
        ItemKind kind;
        QString code;
        bool loaded = false;
        bool locked = false;
        std::vector<StockRow> rows;   // ordered by period, warehouse
        std::vector<Pending> pending;
        // HrgAvg and its month as read when the item was locked, to skip an update that
        // would change nothing.
        std::optional<std::pair<Decimal, int>> storedAverage;
    };
    ItemState &state(ItemKind kind, const QString &code);
    std::optional<QString> take(ItemKind kind, const ProcSql::Rows &item, const ProcSql::Rows *rows, bool lock);
    void load(ItemState &s);
    void takeStoredAverage(ItemState &s, const ProcSql::Rows &item, int row);
    void readRows(ItemState &s, const ProcSql::Rows &r, int first, int begin = 0, int end = -1);
    void write(ItemState &s, const std::vector<StockRow> &before, ProcSql::Batch &out);
    void updateItemAverage(ItemState &s, ProcSql::Batch &out);
    StockRow &rowFor(ItemState &s, const QString &gdg, int period);

    Connection &m_c;
    std::map<std::pair<int, QString>, ItemState> m_items;
    int m_keepBefore = std::numeric_limits<int>::min();
};

// Recomputes openings, averages, at-average values and closings of an item's rows in place.
// Rows must be ordered by period. Rows of months before `keepBefore` stay as they are and carry
// their closing into the next month (locked months).
void restateRows(std::vector<StockRow> &rows, int keepBefore = std::numeric_limits<int>::min());

// The average of `period` as the rows give it: the latest row up to it; 0 before the first.
Decimal averageAt(const std::vector<StockRow> &rows, int period);
