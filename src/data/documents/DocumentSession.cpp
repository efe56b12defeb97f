/*
 * Holds the working state of one transaction document for a form described by a DocumentKind. The
 * expected order is: propose() offers the next running number, take() reserves the full number and
 * loads its stored header and lines, and then confirmHeader(), saveLine() and deleteLine() write
 * through the member's statements and line procedure. The open lines query (m_lines) is reread
 * fully or one line at a time, and the counts, sums and totals are rebuilt from it after every
 * change. finish() or abandon() releases the reserved number and delivery note and proposes the
 * next number, and the destructor releases them too.
 */
#include "data/documents/DocumentSession.h"
#include "data/Approvals.h"
#include "data/procedures/ChangeHistory.h"

#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/MyProcedure.h"
#include "data/documents/DocumentSources.h"
#include "data/procedures/Reservations.h"
#include "data/procedures/TaxInvoice.h"
#include "platform/core/Format.h"
#include "platform/core/Messages.h"
#include "platform/db/DbError.h"
#include "platform/db/Logging.h"
#include "platform/db/StoredProc.h"

#include <algorithm>
#include <utility>

namespace {


// The one message shown by tellFailure for every database failure, whatever the step.
const QString ProsesGagal = QStringLiteral("Proses Gagal !");

// An invalid date becomes a null QVariant that still carries the QDateTime type, so statements and
// procedures receive a typed null instead of an invalid date.
QVariant dateOrNull(const QDateTime &dt) { return dt.isValid() ? QVariant(dt) : QVariant(QMetaType(QMetaType::QDateTime)); }

// The member's lines statement narrowed to one line (:1 its number); empty when it has no
// Where line to narrow.
QStringList oneLineSql(const DocumentKind &kind)
{
    // Works on a copy so the member's own statement stays whole. Only the first line that starts
    // with "where" after trimming, in any case, is extended. For example "Where A.NoBukti=:0"
    // becomes "Where A.NoBukti=:0 and A.Urut=:1".
    QStringList sql = kind.linesSql;
    for (QString &line : sql) {
        if (line.trimmed().startsWith(QStringLiteral("where"), Qt::CaseInsensitive)) {
            line += QStringLiteral(" and %1=:1").arg(kind.lineUrut);
            return sql;
        }
    }
    // With no Where line, refreshLine falls back to reading every line.
    return {};
}

// The item row of a kind by its code (:0).
QString itemSql(ItemKind kind)
{
    const KindInfo &k = kindInfo(kind);
    // For example, the kind's item table and code column, with :0 bound to the trimmed item code
    // by the callers.
    return QStringLiteral("Select * from %1 where %2=:0").arg(k.itemTable, k.codeColumn);
}

} // namespace

// The lines query lives as long as the session on DM->MyStock. summarize, sum and refreshLine all
// read this same query.
DocumentSession::DocumentSession(const DocumentKind &kind) : m_kind(kind), m_lines(std::make_unique<Query>(DM->MyStock)) {}

DocumentSession::~DocumentSession()
{
    // The window goes (closed, or the program ends): no number stays reserved in its name.
    try {
        // A destructor must not let the exception out, so a release that fails is only logged.
        release();
    } catch (const DbError &e) {
        qCWarning(lcDb) << "release of" << m_reserved << ":" << e.text();
    }
}

// The suffix comes from MyTglPeriode, not from the document's date. Month M and year Y give
// "/M/Y", and with suffixTag "SO" they give "/M/SO/Y".
QString DocumentSession::suffix() const
{
    QString month, year;
    AmbilBulanTahun(QStringLiteral("BULAN"), month, MyTglPeriode);
    AmbilBulanTahun(QStringLiteral("TAHUN"), year, MyTglPeriode);
    return QStringLiteral("/") + month + QStringLiteral("/") + (m_kind.suffixTag.isEmpty() ? QString() : m_kind.suffixTag + u'/') + year;
}

bool DocumentSession::propose()
{
    QString nomor, ppnOut, tipeOut;
    // AmbilNomor fills nomor, ppnOut and tipeOut. On failure, the earlier proposal and outputs
    // stay as they were.
    if (!AmbilNomor(MyBulan.toInt(), MyTahun.toInt(), m_kind.tipe, nomor, ppnOut, tipeOut, QStringLiteral("*"))) { return false; }
    // A number a stored document carries, or an open session holds, is passed over: a document
    // left with lines does not move the counter, and a reservation is made only when the number
    // is taken up.
    m_proposed = Reservations::firstFree(DM->MyStock, m_kind.tipe, nomor, suffix(), {m_kind.doc->header, QStringLiteral("NoBukti")});
    // Kept for finish, where they choose the counter's width and are passed to UpdateNomor.
    m_tipeOut = tipeOut;
    m_ppnOut = ppnOut;
    return true;
}

DocumentSession::Taken DocumentSession::take(const QString &running)
{
    const QString typed = running.trimmed();
    // An empty number is refused before anything is reserved or released.
    if (typed.isEmpty()) {
        Messages::info(QStringLiteral("No Bukti Tidak Boleh Kosong !"));
        return Taken::Refused;
    }
    // A true result from CekLockPeriode refuses the number for the current suffix.
    if (CekLockPeriode(suffix())) {
        Messages::info(QStringLiteral("No Bukti tidak sesuai dengan Periode atau Periode diLOCK"));
        return Taken::Refused;
    }
    // For example, typed "00012" with suffix "/M/Y" gives "00012/M/Y". The comparison below
    // ignores case.
    const QString full = typed + suffix();
    // A number taken up again by the window that holds it is still its own; another one it held
    // goes back before the new one is reserved.
    if (m_reserved.compare(full, Qt::CaseInsensitive) != 0) {
        release();
        // By this point the earlier reservation has already gone back and m_reserved is empty, so
        // a refused number leaves nothing held.
        if (DaftarNomor(m_kind.tipe, full)) { return Taken::Refused; }
        m_reserved = full;
    }
    m_running = typed;
    m_fullNumber = full;
    // No header row means a new document (nullopt gives New). A nonzero Tutup means a closed one,
    // whose reservation is dropped at once. Zero means a stored open document.
    const std::optional<int> tutup = loadHeader();
    if (tutup && *tutup != 0) {
        release();
        return Taken::Closed;
    }
    // Reads the lines for the new full number and sums them against the header just loaded, or
    // against the defaults.
    refresh(m_header);
    return tutup ? Taken::Stored : Taken::New;
}

void DocumentSession::reopenClosed(const QString &supervisor)
{
    // An empty supervisor stands for no approval: nothing is written and only the reservation
    // goes. Otherwise the reopening and its approval record commit together or not at all.
    if (!supervisor.isEmpty()) {
        DbTransaction transaction(DM->MyStock);
        DM->QuBukaKunci
            .prepare({QStringLiteral("Update %1 set tutup=0").arg(m_kind.doc->header), QStringLiteral("Where NoBukti=:0")}, {m_fullNumber})
            .exec();
        Approvals::record(DM->MyStock, {.supervisor = supervisor, .requester = MyUser, .subject = QStringLiteral("Buka dokumen tertutup"),
                                        .tipe = m_kind.tipe, .noBukti = m_fullNumber});
        transaction.commit();
    }
    // In every case the reservation is released, so the caller must take the number again before
    // editing it.
    release();
}

// Step B: the stored header into the form's header values; a new number keeps the defaults.
std::optional<int> DocumentSession::loadHeader()
{
    // The header is reset before reading, so no value of the previous document survives. The
    // warehouse default applies to a new number.
    m_header = DocumentHeader();
    m_header.kodeGdg = m_kind.defaultWarehouse;
    Query &q = DM->QuCari;
    q.prepare(m_kind.headerLoad.sql, {m_fullNumber}).open();
    // Reset before the empty check, so a new number always uses the rule of its date.
    m_keptRule.reset();
    if (q.isEmpty()) { return std::nullopt; }
    // Column names are matched ignoring case. Each member's headerLoad selects different columns,
    // so optional fields are read only when the statement returns them.
    const auto has = [&q](const char *column) { return q.fieldNames().contains(QLatin1String(column), Qt::CaseInsensitive); };
    // A stored trading document keeps the VAT rule it was stored with, instead of the rule its
    // date would give now. vatRuleFor prefers this kept rule.
    if (m_kind.doc->trading() && has("DppPenyebut")) {
        m_keptRule = headerVatRule(*m_kind.doc, q.fieldByName(QStringLiteral("TarifPPN")).value(),
                                   q.fieldByName(QStringLiteral("DppPembilang")).value(),
                                   q.fieldByName(QStringLiteral("DppPenyebut")).value());
    }
    const auto text = [&q](const QString &column) { return q.fieldByName(column).asString(); };
    DocumentHeader &h = m_header;
    h.tanggal = q.fieldByName(QStringLiteral("Tanggal")).asDateTime();
    if (m_kind.partner) {
        h.partner = text(m_kind.partner->codeColumn);
        h.partnerName = text(m_kind.partner->nameColumn);
        h.partnerAddress = text(QStringLiteral("Alamat"));
    }
    h.kodeGdg = text(QStringLiteral("KodeGdg"));
    h.keterangan = text(QStringLiteral("Keterangan"));
    if (has("NoSO")) { h.noSO = text(QStringLiteral("NoSO")); }
    if (has("Tipe")) { h.tipe = text(QStringLiteral("Tipe")); }
    if (has("Hari")) { h.hari = q.fieldByName(QStringLiteral("Hari")).asInteger(); }
    if (has("Disc")) { h.disc = q.fieldByName(QStringLiteral("Disc")).asDecimal(); }
    if (has("PPn")) { h.ppn = text(QStringLiteral("PPn")); }
    if (has("KodeVls")) { h.kodeVls = text(QStringLiteral("KodeVls")); }
    if (has("Kurs")) { h.kurs = q.fieldByName(QStringLiteral("Kurs")).asDecimal(); }
    if (has("NoSjln")) { h.noSjln = text(QStringLiteral("NoSjln")); }
    if (has("TglTerima")) { h.tglTerima = q.fieldByName(QStringLiteral("TglTerima")).asDateTime(); }
    if (has("TglFpj")) { h.tglFpj = q.fieldByName(QStringLiteral("TglFpj")).asDateTime(); }
    if (has("NoSeri")) { h.noSeri = text(QStringLiteral("NoSeri")); }
    if (has("BulanFpj")) { h.bulanFpj = text(QStringLiteral("BulanFpj")); }
    if (has("KodeSls")) { h.kodeSls = text(QStringLiteral("KodeSls")); }
    if (has("NoFaktur")) { h.noFaktur = text(QStringLiteral("NoFaktur")); }
    if (has("KodeController")) { h.kodeController = text(QStringLiteral("KodeController")); }
    if (has("NamaController")) { h.namaController = text(QStringLiteral("NamaController")); }
    // When both columns are present, NoPBL is read last and wins.
    for (const char *link : {"NoPnj", "NoPBL"}) {
        if (has(link)) { h.noLink = text(QLatin1String(link)); }
    }
    // Tutup is read without a has() check, so every headerLoad must select it.
    return q.fieldByName(QStringLiteral("Tutup")).asInteger();
}

DocumentHeader DocumentSession::newHeader(const QDate &date)
{
    DocumentHeader h = m_header;
    // The chosen date with the current time of day.
    h.tanggal = QDateTime(date, QTime::currentTime());
    // "-" is how orderLinked and returnLinked read "no link".
    h.noLink = QStringLiteral("-");
    // A fresh delivery-note number is reserved for members that carry one; any earlier one is
    // released first.
    if (m_kind.deliveryNote) { h.noSjln = deliveryNote(true); }
    return h;
}

QString DocumentSession::deliveryNote(bool wanted)
{
    // At most one delivery-note number is held: the earlier one goes before a new one is taken,
    // and when none is wanted the result is empty.
    releaseDeliveryNote();
    if (!wanted) { return {}; }
    AmbilNomorSJ(m_deliveryNote);
    return m_deliveryNote;
}

void DocumentSession::releaseDeliveryNote()
{
    if (m_deliveryNote.isEmpty()) { return; }
    // std::exchange empties the member before the number is handed back.
    HapusDaftarNomor(TipeSuratJalan, std::exchange(m_deliveryNote, QString()));
}

DocumentHeader DocumentSession::withDefaults(DocumentHeader h) const
{
    // For example, "  " becomes "-" and " SO1 " becomes "SO1". The Tipe is uppercased so "t"
    // becomes "T".
    const auto dashWhenEmpty = [](const QString &link) { return link.trimmed().isEmpty() ? QStringLiteral("-") : link.trimmed(); };
    h.noSO = dashWhenEmpty(h.noSO);
    h.noLink = dashWhenEmpty(h.noLink);
    h.tipe = h.tipe.trimmed().toUpper();
    h.ppn = h.ppn.trimmed();
    return h;
}

bool DocumentSession::acceptVatKey(const QString &typed) const
{
    // Accepts empty, "I" and "+", after trimming and uppercasing.
    if (isVatKey(typed)) { return true; }
    Messages::info(QStringLiteral("Silahkan Anda Pilih [I], [+], [ ] !"));
    return false;
}

DocumentSession::TipeChoice DocumentSession::chooseTipe(const QString &typed, const DocumentHeader &header) const
{
    // A default TipeChoice is not accepted, so every early return refuses.
    TipeChoice c;
    const QString key = typed.trimmed().toUpper();
    if (key != u"T" && key != u"K") {
        Messages::info(QStringLiteral("Silahkan Anda Pilih [T] atau [K] !"));
        return c;
    }
    c.key = key;
    // Cash ("T") is accepted with no credit lookup.
    if (key == u"T") {
        c.accepted = true;
        return c;
    }
    c.creditLeft = DocumentSources::creditLeft(header.tanggal, header.partner);
    // Credit ("K") needs remaining credit above zero. Only then are the credit days proposed for
    // this number and partner.
    if (c.creditLeft <= Decimal()) {
        Messages::info(QStringLiteral("Plafond Piutang untuk Customer ") + header.partnerName + QStringLiteral(" sudah habis"));
        return c;
    }
    c.accepted = true;
    c.creditDays = DocumentSources::proposedCreditDays(m_fullNumber, header.partner);
    return c;
}

std::optional<OrderChoice> DocumentSession::openOrder(const DocumentHeader &header, const QString &typed) const
{
    // Members without orderLink, and empty input, get no order.
    if (!m_kind.orderLink || typed.trimmed().isEmpty()) { return std::nullopt; }
    return DocumentSources::openOrder(header.partner, typed.trimmed());
}

void DocumentSession::takeOrder(DocumentHeader &h, const OrderChoice &order)
{
    h.noSO = order.noSO;
    h.partner = order.partner;
    h.partnerName = order.partnerName;
    h.partnerAddress = order.partnerAddress;
    // An order without a Tipe gives cash ("T"). Otherwise its Tipe is trimmed and uppercased.
    h.tipe = order.tipe.trimmed().isEmpty() ? QStringLiteral("T") : order.tipe.trimmed().toUpper();
    h.hari = order.hari;
    h.ppn = order.ppn.trimmed();
    h.disc = order.disc;
    h.kodeVls = order.kodeVls;
    h.kurs = order.kurs;
    h.namaController = order.namaController;
}

std::optional<LinkedDocument> DocumentSession::linkedDocument(const DocumentHeader &header, const QString &typed) const
{
    // Only return members have a document to link.
    if (!m_kind.returnSource) { return std::nullopt; }
    return DocumentSources::linkedDocument(*m_kind.returnSource, header.partner, typed.trimmed());
}

void DocumentSession::takeLinked(DocumentHeader &h, const LinkedDocument &doc) const
{
    h.noLink = doc.noBukti;
    h.keterangan = doc.keterangan;
    // Only purchase returns (showsInvoice) take the linked document's NoFaktur.
    if (m_kind.returnSource && m_kind.returnSource->showsInvoice) { h.noFaktur = doc.noFaktur; }
    // An empty NoSO becomes "-", which orderLinked reads as no order.
    h.noSO = doc.noSO.trimmed().isEmpty() ? QStringLiteral("-") : doc.noSO;
}

bool DocumentSession::dateInPeriod(const QDate &date) const
{
    if (CekPeriode(MyUser, date)) { return true; }
    Messages::info(QStringLiteral("Periode Tidak Sesuai !"));
    return false;
}

bool DocumentSession::headerComplete(const DocumentHeader &header) const
{
    // The partner is required only of members that have one, and the controller only of members
    // with needsController.
    return (!m_kind.partner || !header.partner.trimmed().isEmpty())
           && (!m_kind.needsController || !header.kodeController.trimmed().isEmpty());
}

QVariant DocumentSession::headerValue(HeaderField f, const DocumentHeader &h) const
{
    // Maps each field to the value bound in headerUpdate. NoBukti is always the session's full
    // number, not a header value. Dates go through dateOrNull, and decimals are wrapped with
    // fromValue.
    switch (f) {
    case HeaderField::NoBukti: return m_fullNumber;
    case HeaderField::Tanggal: return dateOrNull(h.tanggal);
    case HeaderField::Partner: return h.partner;
    case HeaderField::KodeGdg: return h.kodeGdg;
    case HeaderField::NoSO: return h.noSO;
    case HeaderField::KodeController: return h.kodeController;
    case HeaderField::Tipe: return h.tipe;
    case HeaderField::Hari: return h.hari;
    case HeaderField::Disc: return QVariant::fromValue(h.disc);
    case HeaderField::Keterangan: return h.keterangan;
    case HeaderField::PPn: return h.ppn;
    case HeaderField::KodeVls: return h.kodeVls;
    case HeaderField::Kurs: return QVariant::fromValue(h.kurs);
    case HeaderField::NoSjln: return h.noSjln;
    case HeaderField::TglTerima: return dateOrNull(h.tglTerima);
    case HeaderField::TglFpj: return dateOrNull(h.tglFpj);
    case HeaderField::NoSeri: return h.noSeri;
    case HeaderField::BulanFpj: return h.bulanFpj;
    case HeaderField::KodeSls: return h.kodeSls;
    case HeaderField::NoFaktur: return h.noFaktur;
    case HeaderField::NoLink: return h.noLink;
    }
    return {};
}

bool DocumentSession::confirmHeader(const DocumentHeader &header)
{
    // The header's date decides the month the document's stock moves in: a date outside the
    // working period is refused here too, not only when the date field is left.
    if (!dateInPeriod(header.tanggal.date())) { return false; }
    // Header, the customer's credit days, the tax serial and the lines that follow the header
    // are written together or not at all.
    DbTransaction transaction(DM->MyStock);
    // Called inside the transaction, so a serial given here is rolled back with the header if a
    // later step fails.
    requestTaxSerial(header);
    QVariantList params;
    // The values bind :0, :1, ... in the order headerUpdate.params lists them.
    for (HeaderField f : m_kind.headerUpdate.params) { params << headerValue(f, header); }
    // The watch is opened before the update and finished after it, so it sees the header row of
    // this number both before and after the change.
    ChangeHistory::Watch history(DM->MyStock, m_kind.doc->header, QStringLiteral("NoBukti=:0"), {m_fullNumber},
                                 {.noBukti = m_fullNumber, .partner = header.partner});
    Query q(DM->MyStock);
    q.prepare(m_kind.headerUpdate.sql, params).exec();
    history.finish();
    // The credit days of a credit sale become the customer's default.
    if (m_kind.credit && header.tipe.trimmed().compare(QStringLiteral("K"), Qt::CaseInsensitive) == 0) {
        q.prepare({QStringLiteral("Update dbCustomer set jatuhtempo=:0 where kodecust=:1 ")}, {header.hari, header.partner}).exec();
    }
    // The stored lines follow what the header now says about their stock (a purchase's discount
    // and VAT mode set its value), and the stored totals what it says about discount and VAT.
    StoredProc apply(DM->MyStock, applyHeaderSignature());
    apply.setParam(ApplyHeaderParam::Tipe, m_kind.doc->tipe);
    apply.setParam(ApplyHeaderParam::NoBukti, m_fullNumber);
    apply.execProc();
    transaction.commit();
    m_keptRule.reset();   // the header took the rule of its date again
    // Reread after the commit, so the lines and totals shown are the ones the header now governs.
    refresh(header);
    return true;
}

void DocumentSession::refresh(const DocumentHeader &header)
{
    // :0 is the full number. An empty number reads whatever that statement returns for it.
    m_lines->prepare(m_kind.linesSql, {m_fullNumber}).open();
    summarize(header);
}

// A saved line is read alone and takes its place among the lines shown: the other lines did not
// change, and reading a long document again after every line is what the clerk would wait for.
void DocumentSession::refreshLine(int urut, const DocumentHeader &header)
{
    const QStringList sql = oneLineSql(m_kind);
    // A member without a Where line, or a lines query not yet open, gets a full reread instead.
    if (sql.isEmpty() || !m_lines->isActive()) {
        refresh(header);
        return;
    }
    Query line(DM->MyStock);
    line.prepare(sql, {m_fullNumber, urut}).open();
    // The row read for this Urut is merged into the shown rows by their Urut column.
    m_lines->mergeRows(line, QStringLiteral("Urut"));
    summarize(header);
}

void DocumentSession::summarize(const DocumentHeader &header)
{
    // m_lineCount is later read by canDelete and finish.
    m_lineCount = m_lines->recordCount();
    // The next line number follows the highest one (the grid may be sorted any way).
    int highest = 0;
    LineSums sums;
    const int urut = m_lines->fieldIndex(QStringLiteral("Urut"));
    const int total = m_lines->fieldIndex(QStringLiteral("Total"));
    const int discount = m_lines->fieldIndex(QStringLiteral("Discount"));
    const int luxury = m_lines->fieldIndex(QStringLiteral("Mewah"));
    for (const QVariantList &row : m_lines->allRows()) {
        // For example, lines with Urut 1, 3 and 2 give m_nextUrut 4, whatever order the grid shows
        // them in.
        if (urut >= 0) { highest = std::max(highest, Field({}, row.at(urut)).asInteger()); }
        // Sums are made only when both Total and Discount exist. For example, totals 100 and 50
        // with Mewah set on the second give a subtotal of 150 and a luxury sum of 50.
        if (total >= 0 && discount >= 0) {
            const Decimal lineTotal = Field({}, row.at(total)).asDecimal();
            sums.subtotal += lineTotal;
            sums.lineDiscount += Field({}, row.at(discount)).asDecimal();
            if (luxury >= 0 && Field({}, row.at(luxury)).asInteger() != 0) { sums.luxury += lineTotal; }
        }
    }
    // Leaves the cursor on the last row, as sum() does.
    m_lines->last();
    m_nextUrut = highest + 1;
    m_sums = sums;
    // The stored totals use the header given here, with its discount, VAT key and rule.
    m_totals = documentTotals(sums, header.disc, header.ppn, vatRuleFor(header));
}

DocumentTotals DocumentSession::totalsFor(const DocumentHeader &header) const
{
    // Uses the sums of the lines already read without reading them again, so header edits not yet
    // confirmed can show their totals.
    return documentTotals(m_sums, header.disc, header.ppn, vatRuleFor(header));
}

VatRule DocumentSession::vatRuleFor(const DocumentHeader &header) const
{
    // The rule is chosen in this order. Non-trading members get a default rule. A stored header's
    // kept rule comes next. A linked return uses the rule stored with the returned document.
    // Otherwise the rule in force on the header's date applies.
    if (!m_kind.doc->trading()) { return {}; }
    if (m_keptRule) { return *m_keptRule; }
    if (returnLinked(header)) {
        if (const auto kept = storedVatRule(DM->MyStock, *returnedDocument(*m_kind.doc)->doc, header.noLink.trimmed())) { return *kept; }
    }
    // The rules table is read once per session and reused for every later date.
    if (!m_rules) { m_rules = readVatRules(DM->MyStock); }
    return vatRuleOn(*m_rules, header.tanggal.date());
}

bool DocumentSession::isVatKey(const QString &ppn)
{
    const QString key = ppn.trimmed().toUpper();
    return key.isEmpty() || key == u"I" || key == u"+";
}

void DocumentSession::tellFailure(const DbError &e, const char *step) const
{
    // The place names the member, the step and the number, for example "TFrBeli line" followed by
    // the full number.
    Messages::dbFailure(e, {.place = QStringLiteral("%1 %2 %3").arg(m_kind.className, QLatin1String(step), m_fullNumber),
                            .message = ProsesGagal,
                            .icon = Messages::Icon::Information});
}

Decimal DocumentSession::sum(const QString &column) const
{
    Decimal total;
    // Walks every line, then leaves the cursor on the last row like summarize.
    for (m_lines->first(); !m_lines->eof(); m_lines->next()) { total += m_lines->fieldByName(column).asDecimal(); }
    m_lines->last();
    return total;
}

std::optional<ItemChoice> DocumentSession::findItem(ItemKind kind, const QString &code) const
{
    // An empty code, or a code with no item row, gives nothing.
    if (code.trimmed().isEmpty()) { return std::nullopt; }
    const KindInfo &k = kindInfo(kind);
    Query q(DM->MyStock);
    q.prepare({itemSql(kind)}, {code.trimmed()}).open();
    if (q.isEmpty()) { return std::nullopt; }
    ItemChoice c{q.fieldByName(k.codeColumn).asString(), q.fieldByName(k.nameColumn).asString(),
                 q.fieldByName(k.unitColumn).asString(), q.fieldByName(m_kind.price.column).asDecimal()};
    const Decimal average = q.fieldByName(QStringLiteral("HrgAvg")).asDecimal();
    c.sellingPrice = c.price;
    c.averageCost = average;
    // For example, a price column of 12000 with HrgAvg 9000 proposes 9000 and keeps 12000 as
    // sellingPrice. With HrgAvg 0 it proposes 12000.
    if (m_kind.price.averageFirst && average > Decimal()) { c.price = average; }
    // Only itemContent members, and only for basic items, take Isi1, and only when it is above
    // zero.
    if (m_kind.itemContent && kind == ItemKind::Basic) {
        const Decimal isi = q.fieldByName(QStringLiteral("Isi1")).asDecimal();
        if (isi > Decimal()) { c.isi = isi; }
    }
    return c;
}

// The header's date must lie in the user's working period and its month must not be locked; both
// are asked in one round trip, and the failure is told.
DocumentSession::PeriodCheck DocumentSession::checkPeriod(const DocumentHeader &header, const std::optional<StatementRequest> &also,
                                                          StatementResult *alsoResult) const
{
    // The results come back in request order: r[0] is the period, r[1] is the lock and r[2] is the
    // optional extra. A wrong date is reported before a lock.
    std::vector<StatementRequest> requests{periodeRequest(MyUser, header.tanggal.date()), lockPeriodeRequest(suffix())};
    if (also) { requests.push_back(*also); }
    std::vector<StatementResult> r = runStatements(DM->MyStock, requests);
    // The extra result is handed back before the checks, so it is filled even when the period
    // refuses.
    if (also && alsoResult) { *alsoResult = std::move(r[2]); }
    // No row for the period means the date is outside the user's period.
    if (r[0].rows.empty()) {
        Messages::info(QStringLiteral("Tanggal Periode Tidak Sesuai !"));
        return PeriodCheck::WrongDate;
    }
    // Any row for the lock means the month is locked.
    if (!r[1].rows.empty()) {
        Messages::info(QStringLiteral("Periode Sudah Di Kunci !"));
        return PeriodCheck::Locked;
    }
    return PeriodCheck::Open;
}

DocumentSession::LineResult DocumentSession::saveLine(const DocumentLineInput &line, const DocumentHeader &header)
{
    try {
        // A DbError from any step is told, and the grid is then reread from the database.
        return checkAndSendLine(line, header);
    } catch (const DbError &e) {
        tellFailure(e, "line");
    }
    // Reached only after a failure.
    rereadAfterFailure(header);
    return LineResult::Failed;
}

// The lines as the database now holds them, so that the grid shows what was stored; with the
// database out of reach the lines shown stay as they were.
void DocumentSession::rereadAfterFailure(const DocumentHeader &header)
{
    // A second failure here is only logged, so the caller still gets Failed.
    try {
        refresh(header);
    } catch (const DbError &e) {
        qCWarning(lcDb) << m_kind.className << "lines after a failure:" << e.text();
    }
}

DocumentSession::LineResult DocumentSession::checkAndSendLine(const DocumentLineInput &line, const DocumentHeader &header)
{
    // Urut 0 marks a new line. Any other value is the stored line being edited.
    const bool adding = line.urut == 0;
    const bool oneKind = m_kind.itemKinds.size() == 1;
    const bool linked = orderLinked(header) || returnLinked(header);
    // A new line of a member of several kinds must name an item of the chosen kind; a sale line
    // of its own is held against the item's average cost. The item is asked with the period checks.
    const bool probeItem = adding && !oneKind && !linked && !line.code.trimmed().isEmpty();
    // The cost guard applies to edits as well as new lines, but never to lines drawn from an order
    // or a returned document.
    const bool guardCost = m_kind.price.guardsCost && !linked && !line.code.trimmed().isEmpty();
    StatementResult item;
    // When either check needs the item, its row by code is fetched in the same round trip as the
    // period checks.
    const auto probe = probeItem || guardCost
                           ? std::optional<StatementRequest>(StatementRequest{
                                 itemSql(line.kind), {{QStringLiteral("0"), line.code.trimmed()}}, true, m_kind.className})
                           : std::nullopt;
    switch (checkPeriod(header, probe, &item)) {
    case PeriodCheck::WrongDate: return LineResult::WrongDate;
    case PeriodCheck::Locked: return LineResult::Locked;
    case PeriodCheck::Open: break;
    }
    // Linked lines are held to what the order or returned document still allows, instead of to the
    // chosen item kind.
    if (linked) {
        if (line.code.trimmed().isEmpty()) {
            Messages::info(QStringLiteral("Kode barang tidak boleh kosong !"));
            return LineResult::NoItem;
        }
        if (const LineResult limit = checkSourceLimit(line, header); limit != LineResult::Stored) { return limit; }
    } else if (line.code.trimmed().isEmpty() || (probeItem && item.rows.empty())) {
        Messages::info(adding && !oneKind ? QStringLiteral("Kode barang tidak boleh kosong/Pastikan pilihan Jenis Barang Tepat !")
                                          : QStringLiteral("Kode barang tidak boleh kosong !"));
        return LineResult::NoItem;
    }
    if (guardCost && !acceptPrice(line, item)) { return LineResult::BelowCost; }
    // m_nextUrut 1 means there is no line yet, so this first line makes the procedure create the
    // header row.
    const bool createsHeader = adding && m_nextUrut == 1;
    // The same number sendLine uses for a new line, so the reread below finds it.
    const int urut = adding ? m_nextUrut : line.urut;
    sendLine(adding ? QStringLiteral("I") : QStringLiteral("U"), line, header);
    // The first line creates the header: only now can a VAT sale be given its serial.
    if (createsHeader) { requestTaxSerial(header); }
    refreshLine(urut, header);
    return LineResult::Stored;
}

// A price below the item's average cost (per the line's unit) is a sale at a loss: the clerk
// confirms it first.
bool DocumentSession::acceptPrice(const DocumentLineInput &line, const StatementResult &item) const
{
    // Without an item row there is no cost to hold the price against.
    if (item.rows.empty()) { return true; }
    const QVariantList &row = item.rows.front();
    Decimal average;
    // HrgAvg is found by name, ignoring case.
    for (int i = 0; i < item.fieldNames.size(); ++i) {
        if (item.fieldNames[i].compare(QStringLiteral("HrgAvg"), Qt::CaseInsensitive) == 0) { average = Field({}, row.at(i)).asDecimal(); }
    }
    // The cost is per the line's unit, with an Isi of zero or less counted as 1. For example, an
    // average of 9000 with Isi 12 gives 108000, so a price of 100000 asks first. An average of
    // zero never asks.
    const Decimal cost = average * (line.isi > Decimal() ? line.isi : Decimal(1));
    if (average <= Decimal() || line.harga >= cost) { return true; }
    return Messages::ask(QStringLiteral("Harga %1 di bawah harga pokok rata-rata %2.\nSimpan baris ini ?")
                             .arg(formatWith(QStringLiteral(",0.00"), line.harga), formatWith(QStringLiteral(",0.00"), cost)),
                         QStringLiteral("Harga di Bawah Harga Pokok"), false, Messages::Icon::Warning);
}

bool DocumentSession::orderLinked(const DocumentHeader &header) const
{
    const QString noSO = header.noSO.trimmed();
    // An empty NoSO or "-" means no order, as does a member without orderLink.
    return m_kind.orderLink && !noSO.isEmpty() && noSO != u"-";
}

bool DocumentSession::returnLinked(const DocumentHeader &header) const
{
    const QString link = header.noLink.trimmed();
    // An empty link or "-" means no returned document, as does a member without returnSource.
    return m_kind.returnSource && !link.isEmpty() && link != u"-";
}

Decimal DocumentSession::storedBaseQuantity(int urut) const
{
    Query q(DM->MyStock);
    q.prepare({QStringLiteral("select Qnt, Isi from %1 where NoBukti=:0 and Urut=:1").arg(m_kind.doc->lines)}, {m_fullNumber, urut}).open();
    if (q.isEmpty()) { return {}; }
    const Decimal isi = q.fieldByName(QStringLiteral("Isi")).asDecimal();
    // For example, Qnt 3 with Isi 12 gives 36 base units. An Isi of zero or less counts as 1, and
    // a missing line gives zero.
    return q.fieldByName(QStringLiteral("Qnt")).asDecimal() * (isi > Decimal() ? isi : Decimal(1));
}

// What the line may take: what remains on the order (in base units) or what may still be
// returned (in the returned line's unit), the edited line's own stored quantity added back.
DocumentSession::LineResult DocumentSession::checkSourceLimit(const DocumentLineInput &line, const DocumentHeader &header) const
{
    const QString code = line.code.trimmed();
    const Decimal isi = line.isi > Decimal() ? line.isi : Decimal(1);
    // A new line has nothing stored to add back.
    const Decimal own = line.urut == 0 ? Decimal() : storedBaseQuantity(line.urut);
    if (orderLinked(header)) {
        const Decimal maximum = DocumentSources::orderRemaining(header.noSO, code) + own;
        // Compared in base units. For example, 30 remaining plus 36 of the line's own makes 66, so
        // 5 units of 12 (60) pass.
        if (line.qnt * isi <= maximum) { return LineResult::Stored; }
        Messages::info(QStringLiteral("Qnt Melebihi di SO ! \rMaksimum = %1 %2").arg(maximum.toString(), line.satuan));
        return LineResult::TooMuch;
    }
    const ReturnSource &source = *m_kind.returnSource;
    // The line's own stored base quantity is converted into the line's unit. For example, 4
    // returnable plus 36 / 12 gives 7.
    const Decimal maximum = DocumentSources::returnable(source, header.noLink, code) + own / isi;
    if (line.qnt > maximum) {
        Messages::info(QStringLiteral("Qnt Melebihi di Pembelian ! Maksimum = %1").arg(maximum.toString()));
        return LineResult::TooMuch;
    }
    const std::optional<SourceLine> returned = DocumentSources::returnedLine(source, header.noLink, code);
    // The return must use the returned line's unit. A returned line that cannot be found is
    // refused the same way.
    if (!returned || returned->noSat != line.noSat) {
        Messages::info(QStringLiteral("Satuan Tidak Sesuai di Nota Pembelian !"));
        return LineResult::WrongUnit;
    }
    return LineResult::Stored;
}

void DocumentSession::requestTaxSerial(const DocumentHeader &header)
{
    // Only members with taxInvoice, and only once a number is taken.
    if (!m_kind.taxInvoice || m_fullNumber.isEmpty()) { return; }
    // Without a number series a VAT sale is stored without its serial, and the clerk is told where
    // to fill the settings; a later confirmation of its header gives it.
    if (isVatKey(header.ppn) && !header.ppn.trimmed().isEmpty() && !taxSeriesReady(DM->MyStock)) {
        Messages::info(taxSeriesMissingText());
        return;
    }
    using namespace GetNoPpnParam;
    StoredProc sp(DM->MyStock, getNoPpnSignature());
    sp.setParam(Bulan, MyBulan.toInt());
    sp.setParam(Tahun, MyTahun.toInt());
    sp.setParam(Tanggal, dateOrNull(header.tanggal));
    sp.setParam(NoBukti, m_fullNumber);
    sp.setParam(Ppn, header.ppn);
    sp.execProc();
}

DocumentSession::DeleteResult DocumentSession::canDelete(const DocumentHeader &header) const
{
    // The checks run in this order: a complete header, an open period, then at least one line.
    // Deleted here only means the delete may proceed.
    if (!headerComplete(header)) {
        Messages::info(QStringLiteral("Form Master Tidak Lengkap, Silahkan Anda Periksa !"));
        return DeleteResult::Incomplete;
    }
    switch (checkPeriod(header)) {
    case PeriodCheck::WrongDate: return DeleteResult::WrongDate;
    case PeriodCheck::Locked: return DeleteResult::Locked;
    case PeriodCheck::Open: break;
    }
    if (m_lineCount == 0) {
        Messages::show({QStringLiteral("Tabel Kosong"), QStringLiteral("Informasi"), Messages::Icon::Warning, Messages::Ok, Messages::Ok});
        return DeleteResult::Empty;
    }
    return DeleteResult::Deleted;
}

DocumentSession::DeleteResult DocumentSession::deleteLine(int urut, const DocumentHeader &header)
{
    const DeleteResult checked = canDelete(header);
    if (checked != DeleteResult::Deleted) { return checked; }
    // Only Urut is filled. The other line values stay at their defaults, while the header values
    // still go with the call.
    DocumentLineInput line;
    line.urut = urut;
    try {
        sendLine(QStringLiteral("D"), line, header);
        // The whole set of lines is reread after a delete.
        refresh(header);
        return DeleteResult::Deleted;
    } catch (const DbError &e) {
        tellFailure(e, "delete");
    }
    rereadAfterFailure(header);
    return DeleteResult::Failed;
}

// One call of the member's line procedure; the header values go with every call (the procedure
// uses them with line 1, when it creates the header row).
void DocumentSession::sendLine(const QString &choice, const DocumentLineInput &line, const DocumentHeader &h)
{
    // A new line takes the next number after the highest shown.
    const int urut = line.urut == 0 ? m_nextUrut : line.urut;
    const QDateTime now = QDateTime::currentDateTime();
    // Corrections call their own procedure with their own parameters. The line's quantity goes in
    // as QntIn and qntOut as QntOut.
    if (m_kind.lineCall == LineCall::Correction) {
        using namespace CorrectionParam;
        StoredProc sp(DM->MyStock, *m_kind.correction);
        const std::pair<int, QVariant> values[] = {
            {Choice, choice}, {NoBukti, m_fullNumber}, {Urut, urut}, {KodeBrg, line.code}, {Harga, QVariant::fromValue(line.harga)},
            {Satuan, line.satuan}, {Nosat, line.noSat}, {Isi, QVariant::fromValue(line.isi)}, {TglInput, now}, {Pemakai, MyUser},
            {Tanggal, dateOrNull(h.tanggal)}, {Keterangan, h.keterangan}, {KodeGdg, h.kodeGdg},
            {QntIn, QVariant::fromValue(line.qnt)}, {QntOut, QVariant::fromValue(line.qntOut)}};
        for (const auto &[position, value] : values) { sp.setParam(position, value); }
        sp.execProc();
        return;
    }
    using namespace LineParam;
    StoredProc sp(DM->MyStock, m_kind.procedure->signature);
    // Every trading call sends Ongkos and Lain as zero.
    const std::pair<int, QVariant> values[] = {
        {Choice, choice}, {Kodet, m_kind.kodet}, {NoBukti, m_fullNumber}, {Urut, urut}, {KodeBrg, line.code},
        {Qnt, QVariant::fromValue(line.qnt)}, {Satuan, line.satuan}, {Nosat, line.noSat}, {Isi, QVariant::fromValue(line.isi)},
        {Harga, QVariant::fromValue(line.harga)}, {DiscP, QVariant::fromValue(line.discP)}, {DiscRp, QVariant::fromValue(line.discRp)},
        {TglInput, now}, {Pemakai, MyUser}, {Tanggal, dateOrNull(h.tanggal)}, {NoSo, h.noSO}, {Keterangan, h.keterangan},
        {NoLink, h.noLink}, {Partner, h.partner}, {KodeGdg, h.kodeGdg}, {KodeVls, h.kodeVls}, {Ppn, h.ppn}, {Tipe, h.tipe},
        {Hari, h.hari}, {Kurs, QVariant::fromValue(h.kurs)}, {Disc, QVariant::fromValue(h.disc)}, {Ongkos, 0}, {Lain, 0},
        {NoSjln, h.noSjln}, {TglTerima, dateOrNull(h.tglTerima)}, {TglFpj, dateOrNull(h.tglFpj)}, {NoSeri, h.noSeri},
        {BulanFpj, h.bulanFpj}, {Perkiraan, line.perkiraan}, {KodeSls, h.kodeSls}, {HargaCustom, line.hargaCustom}};
    for (const auto &[position, value] : values) { sp.setParam(position, value); }
    // A nonzero extraPosition takes the controller for members that need one, and NoFaktur for the
    // others.
    if (m_kind.procedure->extraPosition) {
        sp.setParam(m_kind.procedure->extraPosition, m_kind.needsController ? h.kodeController : h.noFaktur);
    }
    // A nonzero jenisPosition takes the jenisBrg of the line's item kind.
    if (m_kind.procedure->jenisPosition) { sp.setParam(m_kind.procedure->jenisPosition, kindInfo(line.kind).jenisBrg); }
    sp.execProc();
}

void DocumentSession::finish()
{
    // The counter moves only for a number that was taken and has lines. An empty document gives
    // its number back without advancing it.
    const bool used = m_lineCount > 0 && !m_fullNumber.isEmpty();
    release();
    if (used) {
        // The width is 7 when the number type came back as the member's own tipe with "*", and 5
        // otherwise.
        const int width = m_tipeOut == m_kind.tipe && m_ppnOut == u"*" ? 7 : 5;
        UpdateNomor(MyBulan, MyTahun, m_tipeOut, width, m_running, m_ppnOut);
        // The delivery-note counter is given the first four characters of the note stored with the
        // header.
        if (m_kind.deliveryNote) { UpdateNomorSJ(storedDeliveryNote().left(4)); }
    }
    // The session is emptied before the next number is proposed.
    clear();
    propose();
}

QString DocumentSession::storedDeliveryNote() const
{
    Query q(DM->MyStock);
    q.prepare({QStringLiteral("select NoSjln from %1 where NoBukti=:0").arg(m_kind.doc->header)}, {m_fullNumber}).open();
    // Trimmed, and empty when no header row exists.
    return q.isEmpty() ? QString() : q.field(0).asString().trimmed();
}

void DocumentSession::abandon()
{
    // Unlike finish, no counter moves.
    release();
    clear();
    propose();
}

void DocumentSession::release()
{
    // The delivery note goes back too. std::exchange empties m_reserved before the number is
    // handed back.
    releaseDeliveryNote();
    if (m_reserved.isEmpty()) { return; }
    HapusDaftarNomor(m_kind.tipe, std::exchange(m_reserved, QString()));
}

void DocumentSession::clear()
{
    m_running.clear();
    m_fullNumber.clear();
    m_header = DocumentHeader();
    // The same defaults as a new number in loadHeader.
    m_header.kodeGdg = m_kind.defaultWarehouse;
    m_keptRule.reset();
    // Reads the lines for the now empty number, so the lines, counts and totals follow the cleared
    // state.
    refresh(m_header);
}
