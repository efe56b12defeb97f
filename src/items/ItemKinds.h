#pragma once
// The four item kinds' windows are three families: the item lists, the made items' input dialogs
// and the opening-stock windows (the basic items' input dialog stands alone). Each member is one
// descriptor (ItemKinds.cpp) that holds everything in which it differs; the start-up registers the
// lists by walking the descriptors. What the bills of materials are made of (the component kinds,
// their candidate lists and the component query) is the core's billKind().
#include "data/procedures/StockLedger.h"
#include "platform/core/Messages.h"
#include "platform/ui/DataGrid.h"
#include "shell/ListForm.h"

#include <functional>

class QWidget;
class TFrItemList;
class TFrOpeningStock;
class TfrItemDialog;

// The grid of a made item's components under its row in the list.
struct ComponentGridKind {
    QList<GridColumn> columns{};
    QString footerTextField{};          // "Record "
    QString footerCountField{};         // the number of lines
    bool groupedByType = false;         // the type column shows once per run of a type
};

struct ItemListKind {
    ItemKind id;
    int menuNumber;
    std::function<TFrItemList *()> create;                        // the named list class
    std::function<TfrItemDialog *(TFrItemList &)> createDialog;   // the named input dialog
    ListKind list;                      // listSql: :0 the Aktif flag (0 active, 1 "Tidak Aktif")
    ComponentGridKind components{};     // without columns the kind has no bill
    bool inactiveBox = false;           // "Tidak Aktif"
    QStringList subGroupSql{};          // the list of one sub-group ("Sub Group" filter); :0 its code, :1 the category
    bool printable = false;             // "&Print"
    QString deleteQuestion;             // %1 the code, %2 the name
    Messages::Icon deleteIcon = Messages::Icon::Warning;
};

// A made kind's input dialog.
struct MadeDialogKind {
    ItemKind id;
    QString caption;
    QString emptyCodeMessage;
    QString existingCodeMessage;
    bool choiceEnabled = true;          // the component-kind list can be changed
    bool candidateSearch = true;        // search box and title sorting over the candidates
    QList<GridColumn> componentColumns;
    bool groupedByType = false;
    int ambilMode = 0;                  // lookup of the items "&Ambil Data" copies from
    bool averages = false;              // the average-price display
};

struct OpeningStockKind {
    ItemKind id;
    std::function<TFrOpeningStock *(const QString &code, QWidget *parent)> create;   // the named window
    QString caption;
    QString codeTitle;                  // title of the item code's column
    QString quantityFormat;
    int quantityDecimals;               // the procedure takes whole numbers for made kinds
};

const ItemListKind &itemListKind(ItemKind id);
const QList<const ItemListKind *> &itemListKinds();
const MadeDialogKind &madeDialogKind(ItemKind id);
const OpeningStockKind &openingStockKind(ItemKind id);

// The main menu's commands of the four item lists.
void registerItemListWindows();
