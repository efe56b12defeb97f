/*
 * Backs the packing list of one sale. Lines holds the sale's packing rows and reread() refills it.
 * Every change goes through one stored procedure: send() fills its parameters from the sale
 * number, the user and a PackingLine, with the action given as a choice string. A new item is
 * checked either against the sale itself or against the one of three item masters that its
 * JenisBrg names. locate() moves the Lines cursor to a given line.
 */
#include "data/prints/PackingListSession.h"

#include "data/prints/SalesPrints.h"
#include "data/procedures/PackingList.h"
#include "platform/core/Format.h"

namespace {

// The item master of each kind a packing line may come from.
struct MasterTable {
    QString jenisBrg;
    QString table;
    QString codeColumn;
};
const QList<MasterTable> &masterTables()
{
    // The jenisBrg texts are both what acceptsNewItem compares the kind with and, in this order,
    // the list masterKinds offers.
    static const QList<MasterTable> tables{
        {.jenisBrg = "Barang Dasar", .table = "dbBarang", .codeColumn = "KodeBrg"},
        {.jenisBrg = "Barang Rakit", .table = "dbBarangRakit1", .codeColumn = "KodeBrgRakit1"},
        {.jenisBrg = "Barang Jadi", .table = "dbBarangJadi", .codeColumn = "KodeBrgJadi"},
    };
    return tables;
}

} // namespace

PackingListSession::PackingListSession(Connection &connection, const QString &noBukti, const QString &user)
    : Lines(connection), m_connection(connection), m_noBukti(noBukti), m_user(user), m_procedure(connection, packingListSignature())
{
}

void PackingListSession::reread()
{
    Lines.prepare(packingListSql(), {m_noBukti}).open();
}

const QStringList &PackingListSession::masterKinds()
{
    // Built once on first use from masterTables, so the offered kinds always match the tables that
    // are looked up.
    static const QStringList kinds = [] {
        QStringList out;
        for (const MasterTable &t : masterTables()) { out << t.jenisBrg; }
        return out;
    }();
    return kinds;
}

bool PackingListSession::acceptsNewItem(Source source, const QString &code, const QString &kind) const
{
    if (code.isEmpty()) { return false; }
    // Items taken from the sale are accepted without a lookup; any source other than Sale or
    // Master is refused.
    if (source == Source::Sale) { return true; }
    if (source != Source::Master) { return false; }
    for (const MasterTable &t : masterTables()) {
        // Only the table whose kind matches is queried; a kind no table has falls through to
        // false.
        if (t.jenisBrg != kind) { continue; }
        Query q(m_connection);
        q.prepare({QStringLiteral("Select * from %1 where %2=:0").arg(t.table, t.codeColumn)}, {code}).open();
        return !q.isEmpty();
    }
    return false;
}

Decimal PackingListSession::soldQuantity(const QString &code) const
{
    Query q(m_connection);
    q.prepare({QStringLiteral("select qnt from dbjualdet where nobukti=:0 and kodebrgjadi=:1")}, {m_noBukti, code}).open();
    // Reads the first matching line of the sale; an item the sale does not hold gives a default
    // Decimal.
    return q.isEmpty() ? Decimal() : q.field(0).asDecimal();
}

void PackingListSession::send(const QString &choice, int urut, const QString &code, const QString &kind, const PackingLine &line,
                              const QDateTime &when)
{
    namespace P = PackingListParam;
    m_procedure.setParam(P::Choice, choice);
    m_procedure.setParam(P::NoBukti, m_noBukti);
    m_procedure.setParam(P::Urut, urut);
    m_procedure.setParam(P::KodeBrgJadi, code);
    m_procedure.setParam(P::Pack, line.pack);
    m_procedure.setParam(P::Qnt, QVariant::fromValue(line.qnt));
    m_procedure.setParam(P::Isi, QVariant::fromValue(line.isi));
    m_procedure.setParam(P::Total, QVariant::fromValue(line.total));
    m_procedure.setParam(P::TglInput, when);
    m_procedure.setParam(P::Pemakai, m_user);
    m_procedure.setParam(P::Harga, QVariant::fromValue(line.harga));
    m_procedure.setParam(P::JenisBrg, kind);
    m_procedure.execProc();
}

bool PackingListSession::locate(int urut, const QString &code)
{
    // Walks from the first row and leaves the cursor on the match; without one, the cursor stays
    // on the last row visited.
    for (int row = 0; row < Lines.recordCount(); ++row) {
        Lines.moveTo(row);
        if (Lines.fieldByName(QStringLiteral("urut")).asInteger() == urut
            && Lines.fieldByName(QStringLiteral("kodebrgjadi")).asString() == code) {
            return true;
        }
    }
    return false;
}

QString packingItemCaption(const QString &name, std::optional<Decimal> maximum)
{
    const QString caption = QStringLiteral("[ ") + name.trimmed() + QStringLiteral(" ]");
    if (!maximum) { return caption; }
    // Without a maximum the caption is one line; with one, a second line shows the maximum
    // formatted with ",0.".
    return caption + u'\n' + QStringLiteral("[Maksimum Quantity = ") + formatWith(QStringLiteral(",0."), *maximum) + QStringLiteral(" ]");
}
