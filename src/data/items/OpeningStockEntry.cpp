/*
 * Reads and rewrites one item's opening stock. view() lists the item's month-1 rows of the given
 * year, ordered by warehouse. take() copies the current row's warehouse, month, year, quantity and
 * value into the entry. save() sends a new quantity, with a value scaled from the taken row,
 * through the kind's stored procedure. The taken row is the state shared by take() and save():
 * save() does nothing without it, and once it starts it forgets the row on every exit, a throw
 * included.
 */
#include "data/items/OpeningStockEntry.h"

#include "data/procedures/OpeningStock.h"
#include "platform/db/StoredProc.h"

#include <QScopeGuard>

Decimal openingValueFor(Decimal oldQnt, Decimal oldValue, Decimal newQnt)
{
    // A row holding nothing or less has no unit value to keep; the guard also keeps the division
    // below off a zero divisor.
    if (oldQnt <= Decimal(0)) { return Decimal(0); }
    // Multiplying before dividing keeps precision. Example: 4 units worth 100, changed to 6 units,
    // give 100 x 6 / 4 = 150.00.
    return Decimal::quotient(oldValue * newQnt, oldQnt, 2);
}

Decimal openingUnitPrice(Decimal oldQnt, Decimal oldValue)
{
    if (oldQnt <= Decimal(0)) { return Decimal(0); }
    // Example: 100 over 3 units gives 33.3333.
    return Decimal::quotient(oldValue, oldQnt, 4);
}

bool openingStockAllowed(Connection &c, const QString &user)
{
    Query q(c);
    q.add(QStringLiteral("Select * from dbPeriode where Pemakai=:0"));
    q.setParam(0, user);
    q.open();
    // A user with no period row is refused; Bulan is compared as text against "01".
    return !q.isEmpty() && q.fieldByName(QStringLiteral("Bulan")).asString() == u"01";
}

void prepareOpeningStock(Connection &c, ItemKind kind, const QString &code, int bulan, int tahun)
{
    StoredProc sp(c, openingPrepareSignature(kind));
    sp.setParam(OpeningPrepareParam::KodeBrg, code);
    sp.setParam(OpeningPrepareParam::Bulan, bulan);
    sp.setParam(OpeningPrepareParam::Tahun, tahun);
    sp.execProc();
}

OpeningStockEntry::OpeningStockEntry(Connection &c, ItemKind kind, const QString &code, int tahun)
    : Rows(c), m_connection(c), m_kind(kind), m_code(code), m_tahun(tahun)
{
}

void OpeningStockEntry::view()
{
    const KindInfo &k = kindInfo(m_kind);
    Rows.close();
    Rows.clear();
    Rows.add(QStringLiteral("Select * from %1 where %2=:0 And bulan=:1 and tahun=:2 order by KodeGdg").arg(k.stockTable, k.codeColumn));
    Rows.setParam(0, m_code);
    // Month is fixed at 1, so only January rows are listed whatever the working month is.
    Rows.setParam(1, 1);
    Rows.setParam(2, m_tahun);
    Rows.open();
    Rows.first();
}

bool OpeningStockEntry::take()
{
    if (!Rows.isActive() || Rows.isEmpty()) { return false; }
    m_taken = true;
    m_gdg = Rows.fieldByName(QStringLiteral("KodeGdg")).asString();
    // Month and year come from the row itself, so save() addresses exactly the row that was read.
    m_bulan = Rows.fieldByName(QStringLiteral("Bulan")).asInteger();
    m_rowTahun = Rows.fieldByName(QStringLiteral("Tahun")).asInteger();
    m_qnt = Rows.fieldByName(QStringLiteral("QntAwl")).asDecimal();
    m_value = Rows.fieldByName(QStringLiteral("HrgAwl")).asDecimal();
    return true;
}

void OpeningStockEntry::forget()
{
    m_taken = false;
    m_gdg.clear();
    m_qnt = m_value = Decimal(0);
}

void OpeningStockEntry::save(Decimal newQnt)
{
    if (!m_taken) { return; }
    // From here on the guard forgets the taken row on any exit, so a DbError from execProc still
    // leaves nothing taken.
    const auto done = qScopeGuard([this] { forget(); });
    using namespace SetQntParam;
    StoredProc sp(m_connection, setQntSignature(m_kind));
    sp.setParam(KodeBrg, m_code);
    sp.setParam(Bulan, m_bulan);
    sp.setParam(Tahun, m_rowTahun);
    sp.setParam(QntAwl, QVariant::fromValue(newQnt));
    // The value is scaled from the quantity and value read at take(), not from what is stored now.
    sp.setParam(HrgAwl, QVariant::fromValue(openingValueFor(m_qnt, m_value, newQnt)));
    sp.setParam(KodeGdg, m_gdg);
    sp.execProc();
}
