#pragma once
// The transaction document form is one design with many members (purchases, sales orders, sales,
// returns, production, corrections). A DocumentKind describes one member completely: its
// numbering, tables, line procedure, header statements, partner, price proposal, lookups, the
// fields it shows and the columns of its grid. The form and its widget-free logic
// (DocumentSession) read only this; a member is described here once.
#include "data/procedures/Checks.h"
#include "data/procedures/Documents.h"
#include "data/procedures/LineProcedures.h"
#include "platform/core/GridColumn.h"
#include "platform/report/Report.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The header values a statement of the form can use, by meaning.
enum class HeaderField {
    NoBukti, Tanggal, Partner, KodeGdg, NoSO, KodeController, Tipe, Hari, Disc, Keterangan, PPn, KodeVls, Kurs,
    NoSjln, TglTerima, TglFpj, NoSeri, BulanFpj, KodeSls, NoFaktur, NoLink
};

// A statement of the form: its lines and the header values bound to :0, :1, ... in order.
struct HeaderStatement {
    QStringList sql;
    QList<HeaderField> params;
};

// The business partner of a member (customer or supplier), if it has one.
struct PartnerSpec {
    QString label;           // "Customer", "Supplier"
    QString table;           // dbCustomer
    QString codeColumn;      // KodeCust
    QString nameColumn;      // NamaCust
    int lookupMode = 0;      // 4 customers, 5 suppliers
};

// How a chosen item's price is proposed: its average cost when above 0 (if `averageFirst`),
// else the price column.
struct PriceProposal {
    bool averageFirst = true;
    QString column;          // HrgJual_1 / HrgBeli_1
    // Sales: the chosen item shows its selling price beside its average cost, and a line priced
    // below the average cost asks before it is saved.
    bool guardsCost = false;
};

enum class LineCall { Trading, Correction };

// A member's printed sheet ("&Cetak"): its query (:0 the full number) and its layout.
struct DocumentSheet {
    const QStringList &(*sql)() = nullptr;
    report::Report (*layout)(const DataSet &rows) = nullptr;
};

// A return's link to the document it gives back (the sale of a sales return, the purchase of a
// purchase return): the link field, the statements that read that document and its lines, its
// lookups and its check procedure.
struct ReturnSource {
    QString field;              // the link field: NoJual / NoBeli
    QString caption;            // "No Penjualan" / "No Pembelian"
    QStringList headerSql;      // the returned document of the partner: :0 its number, :1 the partner
    QStringList lineSql;        // one of its lines with the item's name: :0 its number, :1 the item code
    QString itemColumn;         // KodeBrgJadi / KodeBrg
    QString nameColumn;         // namabrgjadi / namabrg
    int documentMode = 0;       // 51 / 52
    int lineMode = 0;           // 390 / 38
    const ProcSignature *check = nullptr;   // sp_cekQntReturJual / sp_cekQntReturBeli
    bool takesUnitContent = false;          // purchase returns take the line's unit content too
    bool showsInvoice = false;              // purchase returns show the purchase's NoFaktur
};

struct DocumentKind {
    QString className;       // TFrBeli
    QString caption;         // "Pembelian"
    int menuNumber = 0;
    QString tipe;            // number type "PBL"
    QString suffixTag;       // between month and year in the number suffix: "QZ", "SO", or empty
    const DocumentType *doc = nullptr;
    LineCall lineCall = LineCall::Trading;
    const LineProcedure *procedure = nullptr;    // trading and production
    const ProcSignature *correction = nullptr;   // corrections
    QString kodet = "BL";
    std::optional<PartnerSpec> partner;
    bool needsController = false;                // sales orders: a header without a controller is incomplete
    int controllerLookupMode = 0;                // 41
    QString defaultWarehouse = QStringLiteral("A");
    HeaderStatement headerLoad;                  // step B, :0 the full number
    HeaderStatement headerUpdate;                // step C
    QStringList linesSql;                        // step H, :0 the full number
    QString lineUrut = QStringLiteral("A.Urut");  // the line number column as linesSql names it
    PriceProposal price;
    // Item kinds a line may name; one entry for members of one kind (production, corrections).
    QList<ItemKind> itemKinds{ItemKind::Basic, ItemKind::Rakit1, ItemKind::Jadi};
    int itemLookupMode = 502;
    int documentListMode = 0;
    int lastPriceMode = 0;                       // 670 sales, 671 purchases, 0 none
    bool lastPriceTaken = false;                 // the chosen last price goes into Harga (sales)
    // The header field in which Enter confirms the header ("PPn", "Keterangan", "TANGGAL").
    QStringList confirmFields;
    // Header and line fields the member shows, by object name, and labels it renames.
    QStringList visibleFields;
    QList<std::pair<QString, QString>> labels;
    QList<GridColumn> columns;
    QStringList totalsShown;                     // "Dpp", "Pajak", "GrandTotal"; empty for none
    // The total box shows the lines' quantity ("Total Quantity") instead of their value.
    bool quantityTotal = false;
    // The header is confirmed every time the grid takes the focus too (corrections).
    bool confirmOnGridFocus = false;
    std::optional<DocumentSheet> sheet;
    // Sales: lines drawn from a sales order (NoSO, checked with sp_cekQntSO), cash or credit with
    // the remaining credit, the delivery-note number, the tax-invoice serial and their prints.
    bool orderLink = false;
    int openOrderMode = 0;                       // 303
    int orderLineMode = 0;                       // 304
    bool credit = false;
    bool deliveryNote = false;
    bool taxInvoice = false;
    bool salePrints = false;                     // "&Cetak" and "&Packing List" of a sale
    // A new line takes the unit content of its item's first unit (ISI1): purchase returns.
    bool itemContent = false;
    std::optional<ReturnSource> returnSource;
};

// The members, by class name.
const DocumentKind &purchaseKind();   // TFrBeli
const DocumentKind &salesOrderKind(); // TFrSO
const DocumentKind &salesKind();      // TFrJual
const DocumentKind &salesReturnKind();      // TFrRJual
const DocumentKind &purchaseReturnKind();   // TFrRBeli
const DocumentKind &productionKind(ItemKind made);   // TFrProduksiBarangJadi, ...Rakit1, ...Rakit2
const DocumentKind &correctionKind(ItemKind kind);   // TFrKoreksiBarangDasar, ...Rakit1, ...Rakit2, ...Jadi
const QList<const DocumentKind *> &documentKinds();
