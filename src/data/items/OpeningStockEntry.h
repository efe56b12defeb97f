#pragma once
// The opening stock of one item as its window changes it: the item's January rows of the working
// year, one row taken at a time ("&Ubah Stock "), and the save of that row's new opening quantity
// through the kind's procedure. A changed quantity keeps the row's opening unit price: the stored
// value is scaled by new quantity / old quantity; a row without stock keeps no price.
#include "data/procedures/StockLedger.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"

class Connection;

// The opening value of `newQnt` units when `oldQnt` units were worth `oldValue`, at two places;
// 0 when the row held nothing (oldQnt 0 or less).
Decimal openingValueFor(Decimal oldQnt, Decimal oldValue, Decimal newQnt);
// The unit price that keeps: oldValue / oldQnt; 0 when oldQnt is 0 or less.
Decimal openingUnitPrice(Decimal oldQnt, Decimal oldValue);

// Whether `user`'s working period (dbPeriode) is January, the only month opening stock is entered.
bool openingStockAllowed(Connection &c, const QString &user);
// Makes sure the item has its January rows of `tahun`, one per warehouse (sp_cekstockawal and
// its members, called with the working month and year). Throws DbError.
void prepareOpeningStock(Connection &c, ItemKind kind, const QString &code, int bulan, int tahun);

class OpeningStockEntry {
public:
    OpeningStockEntry(Connection &c, ItemKind kind, const QString &code, int tahun);

    ItemKind kind() const { return m_kind; }
    const QString &code() const { return m_code; }

    // The item's January rows ("View"); the grid shows them.
    Query Rows;
    void view();

    // The current row becomes the one being changed; false when there is none.
    bool take();
    bool hasTaken() const { return m_taken; }
    const QString &warehouse() const { return m_gdg; }
    Decimal quantity() const { return m_qnt; }
    Decimal unitPrice() const { return openingUnitPrice(m_qnt, m_value); }

    // Stores `newQnt` as the taken row's opening quantity with the value it keeps and forgets the
    // taken row. Nothing happens without a taken row. Throws DbError (the row is forgotten all the
    // same); view() shows the rows as stored afterwards.
    void save(Decimal newQnt);
    void forget();

private:
    Connection &m_connection;
    ItemKind m_kind;
    QString m_code;
    int m_tahun;
    bool m_taken = false;
    QString m_gdg;
    int m_bulan = 1;
    int m_rowTahun = 0;
    Decimal m_qnt;
    Decimal m_value;
};
