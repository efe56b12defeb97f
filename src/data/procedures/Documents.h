#pragma once
// The stock documents as the line procedures and the recalculation see them: which tables, which
// item column, which stock movement, and how a line is valued.
#include "data/procedures/StockLedger.h"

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

// A purchase line comes in at its net value: line total (Qnt x Harga - Qnt x DiscRp) less the
// document discount percent, without VAT (a price that includes VAT, PPn "I", is divided by 1.10).
Decimal purchaseLineValue(Decimal qnt, Decimal harga, Decimal discRp, Decimal docDisc, const QString &ppn);

// The warehouse of a document: its header's, "A" when empty.
QString stockWarehouse(const QString &kodeGdg);

struct BomLine {
    ItemKind kind;
    QString code;
    Decimal qnt;   // per unit of the made item
};
// The bill of materials of a made item as it stands; throws on a type label no kind has.
std::vector<BomLine> billOfMaterials(Connection &c, ItemKind made, const QString &code);
