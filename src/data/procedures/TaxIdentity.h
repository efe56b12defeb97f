#pragma once
// The tax identity of the firm, its buyers and its items as the tax office's invoice import takes
// it: identity numbers, place-of-business numbers (TKU), transaction codes, goods/service codes
// and unit codes. Every check answers what the clerk is told, empty when the value is right; the
// dialogs, the master procedures and the export's check list use the same checks.
#include "platform/db/StoredProc.h"

#include <QString>
#include <QStringList>
#include <vector>

class Connection;

namespace TaxIdentity {

// The buyer's identity as dbCustomer.JenisID stores it.
enum class IdType { None, Npwp, Nik, Passport, Other };
IdType idTypeOf(const QString &stored);
QString storedIdType(IdType type);                // "NPWP", "NIK", "PASPOR", "LAIN", "" for none
QString idTypeCaption(IdType type);               // what the customer dialog offers
QString buyerDocument(IdType type);               // "TIN", "National ID", "Passport", "Other ID"
const std::vector<IdType> &idTypes();             // in the dialog's order, None first

// A typed identity number without its dots, dashes and spaces; an old 15-digit NPWP gets its
// leading 0. Other texts come back trimmed and otherwise as typed.
QString normalisedNumber(IdType type, const QString &typed);

const QString HeadOfficeTku = QStringLiteral("000000");
const QString DefaultCountry = QStringLiteral("IDN");
const QString OrdinaryTransaction = QStringLiteral("04");
const QString NoTin = QStringLiteral("0000000000000000");

QString checkFirmNpwp(const QString &npwp);       // 16 digits (after normalising)
QString checkIdNumber(IdType type, const QString &number);
QString checkTku(const QString &tku);
QString checkCountry(const QString &country);
QString checkEmail(const QString &email);
// 01 to 10; 07 and 08 need their additional-info and facility codes.
QString checkTransactionCode(const QString &code, const QString &addInfo, const QString &facility);
// The transaction codes with what each is for, "01" to "10".
struct TransactionCode {
    const char *code;
    const char *caption;
};
const std::vector<TransactionCode> &transactionCodes();
QString checkGoodsOrService(const QString &opt);  // "A" goods, "B" services
QString checkGoodsCode(const QString &code);      // six digits, 000000 when unknown
QString checkUnitCode(const QString &code);       // UM.0001 to UM.0039

// A customer's tax identity as stored.
struct Buyer {
    IdType type = IdType::None;
    QString number, tku, country, email, trxCode, addInfo, facility;
};
// The problems of what is entered, one line each; a buyer may be entered without identity.
QStringList entryProblems(const Buyer &b);
// Every problem of a buyer's identity for a tax invoice: an identity is needed too.
QStringList buyerProblems(const Buyer &b);

// The firm's units and the tax office's unit codes: the defaults every database starts with, and
// the code of a unit the mapping does not name.
struct UnitCode {
    const char *unit;
    const char *code;
};
const std::vector<UnitCode> &defaultUnitCodes();
const QString OtherUnitCode = QStringLiteral("UM.0033");
// Adds the default mapping rows a database lacks; rows the firm changed stay.
void addDefaultUnitCodes(Connection &c);

// sp_SatuanPajak: stores a unit's tax-office code; an empty code takes the unit out of the mapping.
namespace UnitCodeParam {
enum : int { Satuan = 1, KodeSatuan };
}
const ProcSignature &unitCodeSignature();

// sp_BarangPajak: an item's tax fields, the item named by its kind's line text ("Barang Dasar",
// "Barang Rakit", "Barang Rakit II", "Barang Jadi") and code; Mewah 1 for luxury goods.
namespace ItemTaxParam {
enum : int { JenisBrg = 1, Kode, JenisPajak, KodePajak, Mewah };
}
const ProcSignature &itemTaxSignature();

void registerTaxIdentityProcedures();

}
