#pragma once
// The packing list of one stored sale without its window: the packing lines as the window lists
// them, where a new line's item may come from (a line of the sale, or the item master of a kind),
// what a line holds in all (packs times their content), the sale's quantity of an item, and every
// change through sp_jualpackinglist. Reads and calls throw DbError; the window tells the user.
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QDateTime>
#include <optional>

// What the user enters for a packing line.
struct PackingLine {
    QString pack;      // the packing ("Karton")
    Decimal qnt;       // packs
    Decimal isi;       // content of one pack
    Decimal total;     // as shown; the procedure takes packs times content
    Decimal harga;
};

class PackingListSession {
public:
    // Where the item of a new line was chosen.
    enum class Source { None, Sale, Master };

    PackingListSession(Connection &connection, const QString &noBukti, const QString &user);

    const QString &noBukti() const { return m_noBukti; }

    Query Lines;   // the packing lines with their items' names, in the window's order

    void reread();
    // The item kinds whose masters a line may come from, in the order the window offers them.
    static const QStringList &masterKinds();
    // A new line's item: any code chosen from the sale's lines, or a code of the `kind` master.
    bool acceptsNewItem(Source source, const QString &code, const QString &kind) const;
    // How many of the item the sale sold (0 when none), shown as the line's maximum.
    Decimal soldQuantity(const QString &code) const;
    static Decimal total(const Decimal &qnt, const Decimal &isi) { return qnt * isi; }
    // 'I' adds a line (urut 0); 'U' changes line `urut`, keeping its item; 'D' deletes line `urut`.
    // The list is not read again: the window reads it after success and failure alike.
    void send(const QString &choice, int urut, const QString &code, const QString &kind, const PackingLine &line,
              const QDateTime &when);
    // Moves Lines to line `urut` of item `code`; false when it is not listed.
    bool locate(int urut, const QString &code);

private:
    Connection &m_connection;
    QString m_noBukti;
    QString m_user;
    StoredProc m_procedure;
};

// An item as the packing panel names it: "[ name ]", and under it the sale's quantity as the
// line's maximum when there is one.
QString packingItemCaption(const QString &name, std::optional<Decimal> maximum = std::nullopt);
