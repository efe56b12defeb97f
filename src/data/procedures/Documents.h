#pragma once
// The stock documents as the line procedures and the recalculation see them: which tables, which
// item column, which stock movements a line makes, and the bills of materials production uses.
#include "data/procedures/ProcSql.h"
#include "data/procedures/StockLedger.h"
#include "data/procedures/VatRules.h"

#include <optional>
#include <vector>

struct DocumentType {
    QString header;           // dbJual
    QString lines;            // dbJualDet
    QString itemColumn;       // KodeBrgJadi
    std::optional<Move> move; // none for sales orders
    // Trading lines name their item's kind in JenisBrg; production and correction lines have
    // the kind of their document.
    std::optional<ItemKind> fixedKind;
    bool production = false;
    bool correction = false;
    QString tipe;             // the document type of its numbers ("PBL", "PRD", ...)
    QString partner;          // the header's customer or supplier column; empty for production and corrections
    QString controller;       // sales orders: the header's controller column
    // Trading documents made before VAT followed the date were taxed at this rate on the full
    // price; a header that kept no rule of its own is read so. 0 for production and corrections.
    int legacyVatPercent = 0;

    // Sales, purchases, their returns and sales orders: a partner, prices and totals on the header.
    bool trading() const { return !production && !correction; }
};

// Sales "BL" / sales returns "BR" (sp_Jlr), purchases / purchase returns (sp_Blr), sales orders.
const DocumentType &salesDocument();
const DocumentType &salesReturnDocument();
const DocumentType &purchaseDocument();
const DocumentType &purchaseReturnDocument();
const DocumentType &salesOrderDocument();
const DocumentType &productionDocument(ItemKind made);   // Rakit1, Rakit2, Jadi
const DocumentType &correctionDocument(ItemKind kind);
// Every document that moves stock, for the recalculation.
std::vector<const DocumentType *> stockDocuments();
// The document of a number type ("PBL", "PNJ", "RPJ", "RBL", "SO", "PRD", "KRD", ...); throws for
// another text.
const DocumentType &documentOfTipe(const QString &tipe);

// What remains to deliver of an item on a sales order, in base units: ordered, less what sales
// linked to the order delivered, plus what sales returns linked to it gave back. `order` and
// `item` are SQL expressions (a parameter mark or an outer column).
QString orderRemainingSql(const QString &order, const QString &item);

// What a line says about its stock, with its header's discount and VAT mode.
struct LineAmounts {
    Decimal qnt, isi, harga, discRp;   // trading and production lines
    Decimal qntIn, qntOut;             // corrections
    Decimal docDisc;
    QString ppn;
    VatRule vat;                       // the header's rule, for a price that includes VAT
    bool luxury = false;               // the line's Mewah
};

// One stock movement of a line: base units and, for a priced in, the value it brings.
struct Movement {
    Move move;
    Decimal qty;
    Decimal value;
};

// The one rule of which stock movements a line makes: a sale takes its base quantity out (Pnj),
// a sales return brings it back (Rpj), a purchase brings it in at its net value (Pbl), a purchase
// return takes it out (Rpb), a correction brings its quantity in and takes its quantity out
// (Adi, Ado), production brings the made item in (Pro; its value comes from what the components
// were worth, not from the line). Sales orders move nothing. Unpriced moves take the month's
// average when the item's rows are restated.
std::vector<Movement> movementsOf(const DocumentType &doc, const LineAmounts &line);

// A purchase line comes in at its net value: line total (Qnt x Harga - Qnt x DiscRp) less the
// document discount percent, without VAT (a price that includes VAT, PPn "I", is divided by the
// factor of the header's rule, 1 + rate x the base share; luxury goods on the full price).
Decimal purchaseLineValue(const LineAmounts &line);

// The rule a stored trading header kept (its TarifPPN, DppPembilang, DppPenyebut); the document's
// legacy rate on the full price when it kept none.
VatRule headerVatRule(const DocumentType &doc, const QVariant &rate, const QVariant &num, const QVariant &den);

// The rule row `row` of `header` kept (its columns of vatRuleColumns()), as headerVatRule() reads it.
VatRule keptVatRule(const DocumentType &doc, const ProcSql::Rows &header, int row = 0);

// The document a return gives back and the return header's column that names it; nullopt for
// documents that are no returns.
struct ReturnedDocument {
    const DocumentType *doc;
    QString linkColumn;
};
std::optional<ReturnedDocument> returnedDocument(const DocumentType &doc);

// The rule stored trading document `noBukti` kept; nullopt when it is not stored.
std::optional<VatRule> storedVatRule(Connection &c, const DocumentType &doc, const QString &noBukti);

// The warehouse of a document: its header's, "A" when empty.
QString stockWarehouse(const QString &kodeGdg);

// Which kinds a made kind is built from. Each kind is made only of kinds below it, so that the
// averages can be settled kind by kind: assembly I of basic items; assembly II of basic and
// assembly-I items; finished items of basic and assembly-I items.
bool allowedComponent(ItemKind made, ItemKind component);

struct BomLine {
    ItemKind kind;
    QString code;
    Decimal qnt;   // per unit of the made item
};
// The saved bill of materials of a made item (lines still being edited in an item dialog are not
// part of it). Throws on a type label no kind has, and, unless `anyKind`, on a component kind the
// made kind may not use.
std::vector<BomLine> billOfMaterials(Connection &c, ItemKind made, const QString &code, bool anyKind = false);
