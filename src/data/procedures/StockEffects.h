#pragma once
// The stock effect of document lines, applied and taken back exactly. A line records where its
// stock moved and what value it brought in (StokGdg, StokBulan/StokTahun, StokNilai on the line;
// for production also what each component gave, in dbPrdBahan); an edit or delete takes back that
// record, whatever happened to the header, the bill of materials or the averages since.
//
// Production is valued at its components' averages of the month, and stays so: when a change
// moves the average of a component in a month, every production of that month that used it is
// revalued (its dbPrdBahan rows, the line's value and cost, the made item's stock), kind by kind
// up the ladder (basic items, assembly I, then assembly II and finished items). So the stock kept
// by the line procedures equals what a recalculation builds from the documents, value for value.
#include "data/procedures/Documents.h"

#include <map>
#include <set>
#include <tuple>
#include <initializer_list>
#include <memory>
#include <vector>

struct ComponentUse {
    ItemKind kind;
    QString code;
    Decimal qty;     // base units taken out
    Decimal value;   // at the component's average of the month
};

// What a line applied.
struct LineRecord {
    QString gdg;
    int period = 0;
    std::optional<Decimal> value;           // the value a priced in brought into stock
    std::vector<ComponentUse> components;   // production
};

// A line as stored or as sent: its document, item and amounts.
struct StockLine {
    const DocumentType *doc = nullptr;
    ItemKind kind = ItemKind::Basic;
    QString code;
    LineAmounts amounts;
};

class StockEffects {
public:
    explicit StockEffects(StockLedger &ledger) : m_ledger(ledger) {}

    // Locks the items a call touches: the new line's item and the components its bill names, the
    // old line's item and the components it recorded; in one order, so that two workstations
    // never wait on each other crosswise. Throws when an item does not exist, or when a new
    // production line's item has no saved bill of materials.
    void lock(const StockLine *newLine, const StockLine *oldLine = nullptr, const LineRecord *oldRecord = nullptr);

    // Queues taking back what `record` says `line` applied.
    void reverse(const StockLine &line, const LineRecord &record);
    // Queues a new line at warehouse `gdg` and month `period`; the record is complete after
    // settle().
    LineRecord &apply(const StockLine &line, const QString &gdg, int period);

    // Settles every queued change: production values from the components' averages, then the
    // revaluation of the productions whose components' averages moved.
    void settle();
    // The same with every write added to `writes`, for the caller to send with its own. Nothing
    // the settling reads is among them: each made kind's production rows and each item's stock
    // rows are read before any of them is written.
    void settle(ProcSql::Batch &writes);

    // The cost (HPP) of an applied line after settle(): a priced in's value per base unit, else
    // the item's average of the month.
    Decimal costOf(const StockLine &line, const LineRecord &record);

    // Writes a production line's component rows (after the line row itself exists or in the same
    // transaction); removes them for a line taken back.
    static void saveComponents(Connection &c, const DocumentType &doc, const QString &noBukti, int urut,
                               const QString &madeCode, const LineRecord &record);
    static void saveComponents(ProcSql::Batch &writes, const DocumentType &doc, const QString &noBukti, int urut,
                               const QString &madeCode, const LineRecord &record);
    static void deleteComponents(Connection &c, const DocumentType &doc, const QString &noBukti, int urut);
    static std::vector<ComponentUse> storedComponents(Connection &c, const DocumentType &doc, const QString &noBukti, int urut);

private:
    struct Applied {
        StockLine line;
        LineRecord record;
        std::vector<BomLine> bill;
    };
    void valueProduction(std::vector<StockLedger::AverageChange> &changes, ProcSql::Batch &writes);
    // What a revaluation pass changes besides the component rows.
    struct Revaluation {
        struct LineChange {
            Decimal value, base;
        };
        std::map<std::tuple<int, QString, int>, LineChange> lines;               // (made kind, NoBukti, Urut)
        std::map<std::tuple<int, QString, QString, int>, Decimal> madeMoves;    // (made kind, code, gdg, period)
    };
    void revalue(std::initializer_list<ItemKind> made, std::vector<StockLedger::AverageChange> &changes, ProcSql::Batch &writes);
    void revalueUse(std::initializer_list<ItemKind> made, ItemKind kind, const QString &code, const std::set<int> &periods,
                    Revaluation &out, ProcSql::Batch &writes);
    void readUsage(const std::vector<std::tuple<ItemKind, QString, int>> &components);
    static const QString &usageSql(ItemKind kind);
    StockLedger &m_ledger;
    std::vector<std::unique_ptr<Applied>> m_applied;
    std::map<std::pair<int, QString>, std::vector<BomLine>> m_bills;
    struct Usage {
        int from = 0;          // the first month read
        ProcSql::Rows rows;    // its dbPrdBahan rows from then on, with their production lines
    };
    std::map<std::pair<int, QString>, Usage> m_usage;   // by component (kind, code)
};

// Locks items in the one order every call uses: by kind, then code.
void lockItems(StockLedger &ledger, std::vector<std::pair<ItemKind, QString>> items);
