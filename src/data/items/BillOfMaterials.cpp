#include "data/items/BillOfMaterials.h"

#include "data/procedures/ItemProcedures.h"
#include "platform/core/Messages.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QDateTime>
#include <algorithm>

namespace {

// Candidates are rows whose Aktif is 0, which BasicItem::fromRow reads as active, in code order.
const QStringList BasicCandidates{"select * from dbbarang where aktif=0 order by kodebrg"};
const QStringList Rakit1Candidates{
    "select kodebrgrakit1 as kodebrg, namabrgrakit1 as namabrg,* from dbbarangrakit1 where aktif=0 order by kodebrgrakit1"};

// A bill's lines with each component's name, taken from the table its type label names (b basic
// items, c assembly I, d assembly II); the user's unsaved lines and every saved line.
QStringList componentSql(const char *ownerTable, const char *ownerColumn, const QList<std::pair<const char *, const char *>> &names)
{
    QStringList sql;
    // With a single name source the component name comes from a plain join on dbbarang, as for
    // firstAssemblies.
    if (names.size() == 1) {
        sql << QStringLiteral("select a.*,b.namabrg from %1 a").arg(QLatin1String(ownerTable))
            << QStringLiteral("        left outer join dbbarang b on a.kodebrg=b.kodebrg");
    } else {
        // The first pair opens the case expression and later pairs only add branches. For two
        // labels: "select a.*, (case when a.tipekodeBrg='Barang Dasar' then b.namabrg", then an
        // indented "when ... then c.namabrgrakit1", closed below.
        for (const auto &[label, name] : names) {
            sql << QStringLiteral("%1 when a.tipekodeBrg='%2' then %3")
                       .arg(sql.isEmpty() ? QStringLiteral("select a.*, (case") : QStringLiteral("                 "),
                            QLatin1String(label), QLatin1String(name));
        }
        sql.last() += QStringLiteral(" end) as namabrg");
        sql << QStringLiteral("from %1 a").arg(QLatin1String(ownerTable))
            << QStringLiteral("left outer join dbbarang b on a.kodebrg=b.kodebrg")
            << QStringLiteral("left outer join dbbarangrakit1 c on c.kodebrgrakit1=a.kodebrg");
        // The assembly II table is joined only when some name expression uses alias d, as the
        // finished items' list does.
        const bool namesRakit2 = std::any_of(names.begin(), names.end(), [](const auto &n) { return QLatin1String(n.second).startsWith(u'd'); });
        if (namesRakit2) { sql << QStringLiteral("left outer join dbbarangrakit2 d on d.kodebrgrakit2=a.kodebrg"); }
    }
    // :0 is the made item's code and :1 the session user, so each user sees the saved lines plus
    // only their own unsaved ones, ordered by type label and then code.
    sql << QStringLiteral("where a.%1=:0 and (a.isSave='Y' or a.IDUser=:1) order by a.tipekodebrg,a.kodebrg")
               .arg(QLatin1String(ownerColumn));
    return sql;
}

BillKind finishedItems()
{
    return {.owner = ItemKind::Jadi,
            .choices = {{.label = "Barang Rakit", .kind = ItemKind::Rakit1, .candidateSql = Rakit1Candidates,
                         .searchColumn = "kodebrgrakit1"},
                        {.label = "Barang Dasar", .kind = ItemKind::Basic, .candidateSql = BasicCandidates,
                         .searchColumn = "kodebrg"}},
            .componentSql = componentSql("dbbarangJadidet", "kodeBrgJadi",
                                         {{"Barang Dasar", "b.namabrg"}, {"Barang Rakit II", "d.namabrgrakit2"},
                                          {"Barang Rakit", "c.namabrgrakit1"}})};
}

BillKind firstAssemblies()
{
    return {.owner = ItemKind::Rakit1,
            .choices = {{.label = "Barang Dasar", .kind = ItemKind::Basic, .candidateSql = BasicCandidates,
                         .searchColumn = "kodebrg"}},
            .componentSql = componentSql("dbbarangrakit1det", "kodebrgrakit1", {{"Barang Dasar", "b.namabrg"}})};
}

// Its basic-item query names kodebrg and namabrg explicitly, and they still come out under the
// field names addCandidate reads.
BillKind secondAssemblies()
{
    return {.owner = ItemKind::Rakit2,
            .choices = {{.label = "Barang Rakit I", .kind = ItemKind::Rakit1, .candidateSql = Rakit1Candidates,
                         .searchColumn = "kodebrgrakit1"},
                        {.label = "Barang Dasar", .kind = ItemKind::Basic,
                         .candidateSql = {"select kodebrg,namabrg,* from dbbarang where aktif=0 order by kodebrg"},
                         .searchColumn = "kodebrg"}},
            .componentSql = componentSql("dbbarangrakit2det", "kodeBrgrakit2",
                                         {{"Barang Dasar", "b.namabrg"}, {"Barang Rakit I", "c.namabrgrakit1"}})};
}

// The order matches the row BillLines::show builds for each line.
const QStringList LineFields{"KodeBrg", "TipeKodeBrg", "namabrg", "Qnt", "HRGBELI_1", "HRGJUAL_1", "isSave"};

// Compares the type label and then the code, both case-insensitively, so upper_bound keeps copied
// lines in a stable sorted place.
bool lineOrder(const ComponentLine &a, const ComponentLine &b)
{
    const int byLabel = a.label.compare(b.label, Qt::CaseInsensitive);
    return byLabel != 0 ? byLabel < 0 : a.code.compare(b.code, Qt::CaseInsensitive) < 0;
}

QVariant decimalValue(Decimal d) { return QVariant::fromValue(d); }

} // namespace

const QString BillSession::NegativeMessage = QStringLiteral("Quantity dan harga tidak boleh negatif !");

QString BillSession::heldMessage(const QString &component, const QString &user)
{
    return QStringLiteral("Barang %1 sedang dimasukkan ke daftar bahan ini oleh %2 !").arg(component, user);
}

// Each kind is built once, on first use. Basic items have no bill, so asking for one throws
// DbError.
const BillKind &billKind(ItemKind made)
{
    static const BillKind jadi = finishedItems();
    static const BillKind rakit1 = firstAssemblies();
    static const BillKind rakit2 = secondAssemblies();
    switch (made) {
    case ItemKind::Jadi: return jadi;
    case ItemKind::Rakit1: return rakit1;
    case ItemKind::Rakit2: return rakit2;
    case ItemKind::Basic: break;
    }
    throw DbError(QStringLiteral("Barang dasar tidak punya daftar bahan"), QStringLiteral("bill of materials"));
}

// Sums price times quantity over every line given. Example: (qnt 2, beli 1500, jual 2000) and (qnt
// 3, beli 250, jual 400) give beli 3750 and jual 5200.
BillTotals billTotals(const std::vector<ComponentLine> &lines)
{
    BillTotals t;
    for (const ComponentLine &l : lines) {
        t.beli += l.hrgBeli * l.qnt;
        t.jual += l.hrgJual * l.qnt;
    }
    // The item row keeps two places, as the bill's prices and quantities do.
    return {t.beli.round(2), t.jual.round(2)};
}

void BillLines::show(const std::vector<ComponentLine> &lines)
{
    std::vector<QVariantList> rows;
    rows.reserve(lines.size());
    for (const ComponentLine &l : lines) {
        // Saved shows as "Y" and unsaved as "N", the same values the isSave column holds.
        rows.push_back({l.code, l.label, l.name, decimalValue(l.qnt), decimalValue(l.hrgBeli), decimalValue(l.hrgJual),
                        l.saved ? QStringLiteral("Y") : QStringLiteral("N")});
    }
    setRows(LineFields, std::move(rows));
}

// m_kind comes from billKind, so constructing a session for basic items throws. m_proc is bound to
// the made kind's bill procedure signature.
BillSession::BillSession(Connection &c, ItemKind made, const QString &user)
    : Candidates(c), m_connection(c), m_kind(billKind(made)), m_user(user), m_proc(c, bomSignature(made))
{
}

void BillSession::setCode(const QString &code)
{
    // A new code leaves copy mode, so the next loadLines reads the stored bill of that code.
    m_code = code;
    m_replacing = false;
}

bool BillSession::itemExists() const
{
    // With no code there is nothing to look up.
    if (!hasCode()) { return false; }
    Query q(m_connection);
    q.add(QStringLiteral("select %1 from %2 where %1=:0").arg(itemKind().codeColumn, itemKind().itemTable));
    q.setParam(0, m_code);
    q.open();
    return !q.isEmpty();
}

// ---- the lists -------------------------------------------------------------------------------

std::vector<ComponentLine> BillSession::readLines(const QString &code) const
{
    Query q(m_connection);
    // The parameters fill componentSql's :0 (code) and :1 (user).
    q.prepare(m_kind.componentSql, {code, m_user}).open();
    std::vector<ComponentLine> lines;
    for (q.first(); !q.eof(); q.next()) {
        lines.push_back({.code = q.fieldByName("KodeBrg").asString(),
                         .label = q.fieldByName("TipeKodeBrg").asString(),
                         .name = q.fieldByName("namabrg").asString(),
                         .qnt = q.fieldByName("Qnt").asDecimal(),
                         .hrgBeli = q.fieldByName("HRGBELI_1").asDecimal(),
                         .hrgJual = q.fieldByName("HRGJUAL_1").asDecimal(),
                         .saved = q.fieldByName("isSave").asString() == u"Y"});
    }
    return lines;
}

void BillSession::loadLines()
{
    // The current component is remembered so the cursor returns to it after the list is rebuilt.
    const QString keep = currentLineCode();
    // In copy mode m_lines is the only copy and must not be overwritten from the table. Without a
    // code the list empties.
    if (!m_replacing) { m_lines = hasCode() ? readLines(m_code) : std::vector<ComponentLine>{}; }
    showLines(keep);
}

void BillSession::showLines(const QString &keepCode)
{
    Lines.show(m_lines);
    if (!keepCode.isEmpty()) { Lines.locateExact(QStringLiteral("KodeBrg"), keepCode); }
}

void BillSession::loadCandidates(int choice)
{
    // The candidate query is swapped for the chosen kind. Filter and sort are cleared so a
    // previous choice's settings cannot hide rows.
    Candidates.prepare(m_kind.choices.value(choice).candidateSql);
    Candidates.clearFilter();
    Candidates.setSort(QString());
    Candidates.open();
    Candidates.first();
}

void BillSession::reset()
{
    m_code.clear();
    m_replacing = false;
    m_lines.clear();
    Lines.clear();
    Candidates.close();
}

QString BillSession::currentLineCode() const
{
    // An empty string stands for no current line.
    return Lines.isActive() && !Lines.isEmpty() ? Lines.fieldByName(QStringLiteral("KodeBrg")).asString() : QString();
}

int BillSession::currentLineIndex() const
{
    const QString code = currentLineCode();
    // Matches case-insensitively and answers -1 when there is no current line or it is not in
    // m_lines.
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (!code.isEmpty() && m_lines[i].code.compare(code, Qt::CaseInsensitive) == 0) { return int(i); }
    }
    return -1;
}

// ---- the procedure ---------------------------------------------------------------------------

void BillSession::run(const QString &mode, const QString &isSave, const QString &component)
{
    using namespace BomParam;
    // The common call for every mode except insert. It sends the quantity as 1 and the time of the
    // call as TglInput. This file uses "D1" to remove one component, "N" with no component, "U" to
    // write the item row and "Y" to save.
    m_proc.setParam(Mode, mode);
    m_proc.setParam(KodeBrgMade, m_code);
    m_proc.setParam(KodeBrg, component);
    m_proc.setParam(Qnt, decimalValue(Decimal(1)));
    m_proc.setParam(IsSave, isSave);
    m_proc.setParam(TglInput, QDateTime::currentDateTime());
    m_proc.setParam(IDUser, m_user);
    m_proc.execProc();
}

void BillSession::runInsert(const ComponentLine &line)
{
    using namespace BomParam;
    // Inserts as an unsaved row ('N') of the session user, with the line's own label, prices and
    // quantity.
    m_proc.setParam(TipeKodeBrg, line.label);
    m_proc.setParam(HrgBeli1, decimalValue(line.hrgBeli));
    m_proc.setParam(HrgJual1, decimalValue(line.hrgJual));
    m_proc.setParam(Mode, QStringLiteral("I"));
    m_proc.setParam(KodeBrgMade, m_code);
    m_proc.setParam(KodeBrg, line.code);
    m_proc.setParam(Qnt, decimalValue(line.qnt));
    m_proc.setParam(IsSave, QStringLiteral("N"));
    m_proc.setParam(TglInput, QDateTime::currentDateTime());
    m_proc.setParam(IDUser, m_user);
    m_proc.execProc();
}

void BillSession::writeItem(const MadeItemHeader &header)
{
    using namespace BomParam;
    // Writes the header and the bill's totals through mode "U", passing the item's own code as the
    // component.
    const BillTotals t = totals();
    m_proc.setParam(NamaBrgMade, header.name);
    m_proc.setParam(Aktif, header.inactive ? 1 : 0);
    m_proc.setParam(TotHrgBeli1, decimalValue(t.beli));
    m_proc.setParam(TotHrgJual1, decimalValue(t.jual));
    m_proc.setParam(Sat1, header.unit);
    run(QStringLiteral("U"), QString(), m_code);
}

// ---- changing the bill -----------------------------------------------------------------------

std::optional<QString> BillSession::lineHolder(const QString &component) const
{
    // Answers nullopt when the component has no row, an empty string when the row is saved or the
    // user's own, and otherwise the other user's id.
    Query q(m_connection);
    q.add(QStringLiteral("select isSave,IDUser from %1 where %2=:0 and kodebrg=:1").arg(itemKind().bomTable, itemKind().codeColumn));
    q.setParam(0, m_code);
    q.setParam(1, component);
    q.open();
    if (q.isEmpty()) { return std::nullopt; }
    const QString user = q.fieldByName(QStringLiteral("IDUser")).asString();
    const bool mine = q.fieldByName(QStringLiteral("isSave")).asString() == u"Y" || user.compare(m_user, Qt::CaseInsensitive) == 0;
    return mine ? QString() : user;
}

BillSession::Added BillSession::addCandidate(int choice)
{
    // With no code, or no open and non-empty candidate list, nothing can be added.
    if (!hasCode() || !Candidates.isActive() || Candidates.isEmpty()) { return Added::NoCandidate; }
    const ComponentChoice &c = m_kind.choices.value(choice);
    // Builds the line from the candidate's current row, with quantity 1 and the chosen kind's
    // label.
    const ComponentLine line{.code = Candidates.fieldByName(QStringLiteral("kodebrg")).asString(),
                             .label = c.label,
                             .name = Candidates.fieldByName(QStringLiteral("namabrg")).asString(),
                             .qnt = Decimal(1),
                             .hrgBeli = Candidates.fieldByName(QStringLiteral("hrgbeli_1")).asDecimal(),
                             .hrgJual = Candidates.fieldByName(QStringLiteral("hrgjual_1")).asDecimal()};
    // The bill takes each component once, compared case-insensitively.
    const bool inBill = std::any_of(m_lines.begin(), m_lines.end(), [&](const ComponentLine &l) {
        return l.code.compare(line.code, Qt::CaseInsensitive) == 0;
    });
    if (inBill) { return Added::AlreadyInBill; }
    // In copy mode the table is not touched; the line goes into its sorted place in memory.
    if (m_replacing) {
        m_lines.insert(std::upper_bound(m_lines.begin(), m_lines.end(), line, lineOrder), line);
        showLines(line.code);
        return Added::Added;
    }
    const std::optional<QString> holder = lineHolder(line.code);
    // A saved or own row that is missing from m_lines still counts as present.
    if (holder && holder->isEmpty()) { return Added::AlreadyInBill; }
    if (holder) {
        Messages::info(heldMessage(line.code, *holder));
        return Added::HeldByOtherUser;
    }
    runInsert(line);
    // The list is re-read so m_lines matches the table after the insert.
    m_lines = readLines(m_code);
    showLines(line.code);
    return Added::Added;
}

void BillSession::removeCurrentLine()
{
    const int index = currentLineIndex();
    if (index < 0) { return; }
    // The code is copied before erase, because the reference would dangle afterwards.
    const QString code = m_lines[size_t(index)].code;
    m_lines.erase(m_lines.begin() + index);
    if (!m_replacing) {
        // Outside copy mode the row is deleted and the list re-read.
        run(QStringLiteral("D1"), QStringLiteral("N"), code);
        m_lines = readLines(m_code);
    }
    // The cursor stays at the same index, clamped to the new end. Removing index 2 of 3 lines
    // moves it to index 1. Removing the only line gives -1, and no line is located.
    const int next = std::min(index, int(m_lines.size()) - 1);
    showLines(next >= 0 ? m_lines[size_t(next)].code : QString());
}

bool BillSession::setCurrentLine(Decimal qnt, Decimal hrgBeli, Decimal hrgJual)
{
    // Nothing changes when any value is negative.
    if (qnt.isNegative() || hrgBeli.isNegative() || hrgJual.isNegative()) {
        Messages::info(NegativeMessage);
        return false;
    }
    const int index = currentLineIndex();
    if (index < 0) { return false; }
    ComponentLine &line = m_lines[size_t(index)];
    // Values are kept to two places, the precision the totals use.
    line.qnt = qnt.round(2);
    line.hrgBeli = hrgBeli.round(2);
    line.hrgJual = hrgJual.round(2);
    if (!m_replacing) {
        // The inspector writes the line as it stands, saved or the user's own.
        Query q(m_connection);
        // Only a row that is saved or held by this user can match, so another user's unsaved row
        // for the same code stays as it is.
        q.prepare({QStringLiteral("update %1 set Qnt=:0,HRGBELI_1=:1,HRGJUAL_1=:2 where %2=:3 and kodebrg=:4 "
                                  "and (isSave='Y' or IDUser=:5)")
                       .arg(itemKind().bomTable, itemKind().codeColumn)},
                  {decimalValue(line.qnt), decimalValue(line.hrgBeli), decimalValue(line.hrgJual), m_code, line.code, m_user})
            .exec();
    }
    showLines(line.code);
    return true;
}

void BillSession::copyLinesOf(const QString &sourceCode)
{
    if (!hasCode()) { return; }
    // The source's lines become unsaved, because they belong to this item's bill only once save
    // writes them.
    std::vector<ComponentLine> copy = readLines(sourceCode);
    for (ComponentLine &l : copy) { l.saved = false; }
    // Clears this item's unsaved rows before the copy replaces the list in memory.
    run(QStringLiteral("N"), QStringLiteral("N"), QString());
    m_lines = std::move(copy);
    m_replacing = true;
    showLines(QString());
    Lines.first();
}

// ---- saving and leaving ----------------------------------------------------------------------

void BillSession::save(const MadeItemHeader &header)
{
    if (!hasCode()) { return; }
    // commit runs only after every step succeeds; a throw leaves the transaction uncommitted.
    DbTransaction t(m_connection);
    if (m_replacing) {
        for (const ComponentLine &stored : readLines(m_code)) {
            // Saved rows of the stored bill go first, so the copy replaces the bill instead of
            // adding to it.
            if (stored.saved) { run(QStringLiteral("D1"), QStringLiteral("N"), stored.code); }
        }
        run(QStringLiteral("N"), QStringLiteral("N"), QString());
        for (const ComponentLine &line : m_lines) {
            // Any row still found for a copied component stops the whole save with the held
            // message.
            if (const auto holder = lineHolder(line.code)) { throw DbError(heldMessage(line.code, *holder), itemKind().bomTable); }
            runInsert(line);
        }
    }
    writeItem(header);
    // Mode "Y" marks the lines saved after the item row is written.
    run(QStringLiteral("Y"), QStringLiteral("Y"), m_code);
    t.commit();
    // Leaving copy mode first lets loadLines read the newly stored bill.
    m_replacing = false;
    loadLines();
}

void BillSession::discard()
{
    // Copy mode ends even when there is no code.
    m_replacing = false;
    if (!hasCode()) { return; }
    run(QStringLiteral("N"), QStringLiteral("N"), QString());
    m_lines = readLines(m_code);   // the stored bill: the copy and the user's unsaved lines are gone
    showLines(QString());
}

void BillSession::cancel()
{
    discard();
    // An item not yet in its table has no stored header to write back.
    if (!itemExists()) { return; }
    Query stored(m_connection);
    stored.add(QStringLiteral("select * from %1 where %2=:0").arg(itemKind().itemTable, itemKind().codeColumn));
    stored.setParam(0, m_code);
    stored.open();
    // Writes back the stored name, Aktif flag and unit, so the item row is written again after the
    // discard.
    writeItem({.name = stored.fieldByName(itemKind().nameColumn).asString(),
               .inactive = stored.fieldByName(QStringLiteral("Aktif")).asInteger() >= 1,
               .unit = stored.fieldByName(itemKind().unitColumn).asString()});
}
