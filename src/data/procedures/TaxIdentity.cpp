/*
 * Checks and text mappings for tax identity values, plus two stored procedures. Each check trims
 * or normalises its input and matches it whole against a pattern. It answers the Indonesian
 * message for the clerk, or an empty string when the value passes. entryProblems and buyerProblems
 * gather these checks for one customer. sp_SatuanPajak and sp_BarangPajak validate their
 * parameters and refuse with DbError. They write inside a ChangeHistory::Watch that is finished
 * only after the write.
 */
#include "data/procedures/TaxIdentity.h"

#include "data/procedures/ChangeHistory.h"
#include "data/procedures/ProcSql.h"
#include "data/procedures/Procedures.h"
#include "data/procedures/StockLedger.h"
#include "platform/db/DbError.h"

#include <QRegularExpression>

namespace TaxIdentity {
namespace {

// Wrapping the pattern in a non-capturing group anchors every alternative. So "0[1-9]|10" rejects
// "010" instead of matching part of it.
bool matches(const QString &pattern, const QString &text)
{
    return QRegularExpression(QStringLiteral("^(?:%1)$").arg(pattern)).match(text).hasMatch();
}

struct IdTypeText {
    IdType type;
    const char *stored;
    const char *caption;
    const char *document;
};

// Table shared by the IdType lookups. None comes first with an empty stored text and serves as the
// fallback.
const std::vector<IdTypeText> &idTypeTexts()
{
    static const std::vector<IdTypeText> texts{
        {IdType::None, "", "(belum diisi)", ""},
        {IdType::Npwp, "NPWP", "NPWP", "TIN"},
        {IdType::Nik, "NIK", "NIK (KTP)", "National ID"},
        {IdType::Passport, "PASPOR", "Paspor", "Passport"},
        {IdType::Other, "LAIN", "Identitas Lain", "Other ID"},
    };
    return texts;
}

// Every enum value is in the table, so the fallback to None only covers a value outside the enum.
const IdTypeText &textOf(IdType type)
{
    for (const IdTypeText &t : idTypeTexts())
        if (t.type == type) return t;
    return idTypeTexts().front();
}

} // namespace

IdType idTypeOf(const QString &stored)
{
    // The comparison is on the trimmed text and ignores case, so " nik " gives Nik. Empty or
    // unknown text gives None.
    const QString key = stored.trimmed();
    for (const IdTypeText &t : idTypeTexts())
        if (key.compare(QLatin1String(t.stored), Qt::CaseInsensitive) == 0) return t.type;
    return IdType::None;
}

QString storedIdType(IdType type) { return QLatin1String(textOf(type).stored); }
QString idTypeCaption(IdType type) { return QLatin1String(textOf(type).caption); }
QString buyerDocument(IdType type) { return QLatin1String(textOf(type).document); }

const std::vector<IdType> &idTypes()
{
    static const std::vector<IdType> types{IdType::None, IdType::Npwp, IdType::Nik, IdType::Passport, IdType::Other};
    return types;
}

QString normalisedNumber(IdType type, const QString &typed)
{
    // Types other than NPWP and NIK come back only trimmed.
    QString text = typed.trimmed();
    if (type != IdType::Npwp && type != IdType::Nik) return text;
    static const QRegularExpression separators(QStringLiteral("[.\\-\\s]"));
    text.remove(separators);
    // NPWP of the old form had 15 digits; the tax office reads them as 16 with a leading 0.
    if (type == IdType::Npwp && matches(QStringLiteral("[0-9]{15}"), text)) text.prepend(u'0');
    return text;
}

QString checkFirmNpwp(const QString &npwp)
{
    // An empty number fails here. Callers that let the NPWP wait skip this check when it is empty.
    if (matches(QStringLiteral("[0-9]{16}"), normalisedNumber(IdType::Npwp, npwp))) return {};
    return QStringLiteral("NPWP perusahaan harus 16 angka (NPWP lama 15 angka diberi 0 di depan).");
}

QString checkIdNumber(IdType type, const QString &number)
{
    // Normalising first lets NPWP and NIK be typed with separators. A 15-digit NIK gets no leading
    // 0 and fails.
    const QString n = normalisedNumber(type, number);
    switch (type) {
    // None always refuses. This is why entryProblems only calls this check when a type is chosen.
    case IdType::None: return QStringLiteral("Identitas pajak pembeli (NPWP/NIK/Paspor) belum diisi.");
    case IdType::Npwp:
        return matches(QStringLiteral("[0-9]{16}"), n) ? QString() : QStringLiteral("NPWP pembeli harus 16 angka.");
    case IdType::Nik:
        return matches(QStringLiteral("[0-9]{16}"), n) ? QString() : QStringLiteral("NIK pembeli harus 16 angka.");
    case IdType::Passport:
    case IdType::Other:
        if (n.isEmpty()) return QStringLiteral("Nomor identitas pembeli belum diisi.");
        // The length is counted after trimming. 20 characters pass and 21 fail.
        return n.size() <= 20 ? QString() : QStringLiteral("Nomor identitas pembeli paling banyak 20 karakter.");
    }
    // Reached only for a value outside the enum, which passes.
    return {};
}

QString checkTku(const QString &tku)
{
    // Exactly six digits after trimming. "000000" passes, "12345" and "1234567" fail.
    return matches(QStringLiteral("[0-9]{6}"), tku.trimmed()) ? QString()
                                                             : QStringLiteral("Nomor TKU harus 6 angka (000000 untuk kantor pusat).");
}

QString checkCountry(const QString &country)
{
    // Any three letters pass in either case; the text is not uppercased here.
    return matches(QStringLiteral("[A-Za-z]{3}"), country.trimmed()) ? QString()
                                                                    : QStringLiteral("Kode negara harus 3 huruf (IDN untuk Indonesia).");
}

QString checkEmail(const QString &email)
{
    const QString e = email.trimmed();
    // E-mail is optional, so empty passes. Otherwise the text needs one "@" with no spaces and a
    // dot after the "@" with text on both sides.
    if (e.isEmpty() || matches(QStringLiteral("[^@\\s]+@[^@\\s]+\\.[^@\\s]+"), e)) return {};
    return QStringLiteral("Alamat e-mail pembeli tidak sah.");
}

QString checkTransactionCode(const QString &code, const QString &addInfo, const QString &facility)
{
    const QString c = code.trimmed();
    // Accepts "01" to "09" and "10". "1", "00" and "11" fail.
    if (!matches(QStringLiteral("0[1-9]|10"), c)) return QStringLiteral("Kode transaksi harus 01 sampai 10.");
    // Codes 07 and 08 also need both extra codes to be non-blank.
    if ((c == u"07" || c == u"08") && (addInfo.trimmed().isEmpty() || facility.trimmed().isEmpty()))
        return QStringLiteral("Kode transaksi %1 memerlukan kode keterangan tambahan dan kode fasilitas.").arg(c);
    return {};
}

const std::vector<TransactionCode> &transactionCodes()
{
    static const std::vector<TransactionCode> codes{
        {"01", "Bukan pemungut PPN (DPP harga penuh)"},
        {"02", "Pemungut bendahara instansi pemerintah"},
        {"03", "Pemungut selain bendahara instansi pemerintah"},
        {"04", "Bukan pemungut PPN (DPP nilai lain)"},
        {"05", "Besaran tertentu"},
        {"06", "Orang pribadi pemegang paspor luar negeri"},
        {"07", "PPN tidak dipungut"},
        {"08", "PPN dibebaskan"},
        {"09", "Penyerahan aktiva"},
        {"10", "Penyerahan lainnya"},
    };
    return codes;
}

QString checkGoodsOrService(const QString &opt)
{
    // Uppercasing first lets "a" and "b" pass.
    return matches(QStringLiteral("[AB]"), opt.trimmed().toUpper()) ? QString()
                                                                   : QStringLiteral("Jenis pajak barang harus A (barang) atau B (jasa).");
}

QString checkGoodsCode(const QString &code)
{
    return matches(QStringLiteral("[0-9]{6}"), code.trimmed()) ? QString()
                                                              : QStringLiteral("Kode barang/jasa pajak harus 6 angka (000000 bila belum diketahui).");
}

QString checkUnitCode(const QString &code)
{
    // Uppercasing lets "um.0021" pass. The group accepts 0001 to 0039, so "UM.0000" and "UM.0040"
    // fail.
    return matches(QStringLiteral("UM\\.00(0[1-9]|[12][0-9]|3[0-9])"), code.trimmed().toUpper())
               ? QString()
               : QStringLiteral("Kode satuan pajak harus UM.0001 sampai UM.0039.");
}

QStringList entryProblems(const Buyer &b)
{
    QStringList problems;
    // A buyer may be entered with no identity type, and then the identity number is not checked.
    const QString identity = b.type == IdType::None ? QString() : checkIdNumber(b.type, b.number);
    // Problems keep this order: identity, TKU, country, e-mail, transaction code.
    for (const QString &p : {identity, checkTku(b.tku), checkCountry(b.country), checkEmail(b.email),
                             checkTransactionCode(b.trxCode, b.addInfo, b.facility)})
        if (!p.isEmpty()) problems << p;
    return problems;
}

QStringList buyerProblems(const Buyer &b)
{
    QStringList problems = entryProblems(b);
    // For a tax invoice, a missing identity is reported first, ahead of the entry problems.
    if (b.type == IdType::None) problems.prepend(checkIdNumber(b.type, b.number));
    return problems;
}

const std::vector<UnitCode> &defaultUnitCodes()
{
    static const std::vector<UnitCode> codes{{"PCS", "UM.0021"}, {"UNIT", "UM.0018"}, {"KG", "UM.0003"}, {"BOX", "UM.0022"}};
    return codes;
}

void addDefaultUnitCodes(Connection &c)
{
    // An existing row for the unit is left alone, so a mapping the firm changed survives.
    for (const UnitCode &u : defaultUnitCodes())
        ProcSql::exec(c, QStringLiteral("INSERT INTO dbSatuanPajak (Satuan, KodeSatuan) VALUES (:0, :1) ON CONFLICT (Satuan) DO NOTHING"),
                      {QLatin1String(u.unit), QLatin1String(u.code)});
}

namespace {

void refuseIf(const QString &problem, const ProcSignature &signature)
{
    // The DbError carries the procedure's name with the message.
    if (!problem.isEmpty()) throw DbError(problem, signature.name);
}

void sp_SatuanPajak(ProcCall &call)
{
    using namespace UnitCodeParam;
    Connection &c = call.connection();
    // Unit and code are trimmed and uppercased, so "pcs" and "PCS" name one mapping row.
    const QString unit = call.text(Satuan).trimmed().toUpper();
    const QString code = call.text(KodeSatuan).trimmed().toUpper();
    if (unit.isEmpty()) throw DbError(QStringLiteral("Satuan kosong"), unitCodeSignature().name);
    // An empty code means removal and skips the format check.
    if (!code.isEmpty()) refuseIf(checkUnitCode(code), unitCodeSignature());
    // The watch is opened before the write and finished after it, so a refused write records no
    // change.
    ChangeHistory::Watch history(c, QStringLiteral("dbSatuanPajak"), QStringLiteral("Satuan=:0"), {unit}, {.other = unit},
                                 ChangeHistory::Action::Settings);
    // Deleting a unit that has no mapping is not an error.
    if (code.isEmpty()) {
        ProcSql::exec(c, QStringLiteral("DELETE FROM dbSatuanPajak WHERE Satuan=:0"), {unit});
    } else {
        // Insert-or-update on Satuan replaces the code of a unit already mapped.
        ProcSql::exec(c,
                      QStringLiteral("INSERT INTO dbSatuanPajak (Satuan, KodeSatuan) VALUES (:0, :1) "
                                     "ON CONFLICT (Satuan) DO UPDATE SET KodeSatuan=excluded.KodeSatuan"),
                      {unit, code});
    }
    history.finish();
}

void sp_BarangPajak(ProcCall &call)
{
    using namespace ItemTaxParam;
    const std::optional<ItemKind> kind = kindFromLabel(call.text(JenisBrg));
    // An unknown kind label is refused with the label as given.
    if (!kind) throw DbError(QStringLiteral("Jenis barang %1 tidak dikenal").arg(call.text(JenisBrg)), itemTaxSignature().name);
    // The option is stored uppercased, and the code is stored trimmed.
    const QString opt = call.text(JenisPajak).trimmed().toUpper();
    const QString code = call.text(KodePajak).trimmed();
    refuseIf(checkGoodsOrService(opt), itemTaxSignature());
    refuseIf(checkGoodsCode(code), itemTaxSignature());
    const KindInfo &k = kindInfo(*kind);
    const QString item = call.text(Kode).trimmed();
    ChangeHistory::Watch history(call.connection(), k.itemTable, k.codeColumn + QStringLiteral("=:0"), {item}, {.kodeBrg = item});
    // Any nonzero Mewah is stored as 1.
    const int rows = ProcSql::exec(call.connection(),
                                   QStringLiteral("UPDATE %1 SET JenisPajak=:0, KodePajak=:1, Mewah=:2 WHERE %2=:3").arg(k.itemTable, k.codeColumn),
                                   {opt, code, call.integer(Mewah) != 0 ? 1 : 0, item});
    // No row updated means no item has that code in the kind's table. The throw comes before
    // finish().
    if (rows == 0) throw DbError(QStringLiteral("Kode %1 tidak ada").arg(call.text(Kode)), itemTaxSignature().name);
    history.finish();
}

} // namespace

const ProcSignature &unitCodeSignature()
{
    // Parameter positions 1 and 2 match UnitCodeParam. The text widths are 5 and 7.
    static const ProcSignature s{"sp_SatuanPajak", {{"@Satuan", ParamType::Text, 5}, {"@KodeSatuan", ParamType::Text, 7}}};
    return s;
}

const ProcSignature &itemTaxSignature()
{
    // The parameters are in the order of ItemTaxParam, 1 to 5.
    static const ProcSignature s{"sp_BarangPajak",
                                 {{"@JenisBrg", ParamType::Text, 50}, {"@Kode", ParamType::Text, 20}, {"@JenisPajak", ParamType::Text, 1},
                                  {"@KodePajak", ParamType::Text, 6}, {"@Mewah", ParamType::Integer}}};
    return s;
}

void registerTaxIdentityProcedures()
{
    // Makes both procedures callable by their signature names.
    Procedures::add(unitCodeSignature(), sp_SatuanPajak);
    Procedures::add(itemTaxSignature(), sp_BarangPajak);
}

}
