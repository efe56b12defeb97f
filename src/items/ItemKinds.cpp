/*
 * Builds one descriptor per item kind for each window family and hands them out by kind. The list
 * descriptors come from the four builder functions and live in a function-local static array, so
 * the pointers itemListKinds() returns stay valid for the whole run. The made-dialog and
 * opening-stock descriptors are static arrays of their own, searched by findKind.
 * registerItemListWindows walks the list descriptors once and registers each under its menu
 * number, so a new list kind needs a builder and an entry in the array inside itemListKinds.
 */
#include "items/ItemKinds.h"

#include "items/FrmBarang.h"
#include "items/FrmBarangJadi.h"
#include "items/FrmBarangRakit1.h"
#include "items/FrmBarangRakit2.h"
#include "items/FrmSetStockGudang.h"
#include "items/FrmSetStockGudangBarangRakit1.h"
#include "items/FrmSetStockGudangBarangRakit2.h"
#include "items/FrmSetStockGudangBarangjadi.h"
#include "items/FrmSubBarang.h"
#include "items/FrmSubBarangJadi.h"
#include "items/FrmSubBarangRakit1.h"
#include "items/FrmSubBarangRakit2.h"
#include "shell/WindowRegistry.h"

#include <algorithm>

namespace {

// Prices of the basic and finished lists without decimals, averages with their date and period
// (their titles take two lines, as the narrow columns need).
const QString Whole = QStringLiteral(",0.");
// Appended after the own columns of the basic and finished lists only; the two assembly lists go
// without them.
const QList<GridColumn> averageColumns{{"HRGAVG", 12, "Harga\nRerata", Whole}, {"TGLAVG", 12, "Tgl. Harga\nRerata", "dd-mm-yyyy"},
                                       {"BULANAVG", 8, "Stok\nBulan"}, {"TAHUNAVG", 8, "Stok\nTahun"}};

// The made lists: code, name, the bill's totals under "Total", unit.
QList<GridColumn> madeColumns(const char *code, const char *name, const char *nameTitle, const QString &format)
{
    // The code is 21 wide and the name 50 wide in every made list; only the field names, the name
    // title and the totals' format change per kind, e.g. the finished list passes Whole while both
    // assembly lists pass ",0".
    return {{QLatin1String(code), 21, "Kode"}, {QLatin1String(name), 50, QLatin1String(nameTitle)},
            {"HRGBELI_1", 18, "Total\nHarga Beli", format}, {"HRGJUAL_1", 18, "Total\nHarga Jual", format},
            {"SAT1", 15, "Satuan"}};
}

// The components of a finished or assembly-II item, grouped by their type label.
const ComponentGridKind typedComponents{
    .columns = {{"TipeKodeBrg", 15, "Tipe Barang"}, {"KodeBrg", 21, "Kode"}, {"namabrg", 50, "Barang"}, {"Qnt", 10, "Quantity"},
                {"HRGBELI_1", 12, "Harga Beli", ",0"}, {"HRGJUAL_1", 12, "Harga Jual", ",0"}},
    .footerTextField = "TipeKodeBrg",
    .footerCountField = "KodeBrg",
    .groupedByType = true};

// Shared by the three made lists; %1 takes the code and %2 the name, the same places the basic
// list's own question uses.
const QString MadeDeleteQuestion = QStringLiteral("Anda yakin NO %1 dan Barang %2 dihapus ?");

// The basic list is the only kind with printable set, which TFrItemList::Print checks, and the
// only one with a sub-group query; it sets no component columns, so no bill shows under its rows.
ItemListKind basicList()
{
    return {
        .id = ItemKind::Basic,
        .menuNumber = 13,
        .create = []() -> TFrItemList * { return new TFrBarang; },
        .createDialog = [](TFrItemList &list) -> TfrItemDialog * { return new TfrSubBarang(list); },
        .list = {
            .caption = "Master Barang Dasar",
            .heading = "Barang Dasar",
            .listSql = {"Select * from dbBarang a,dbgroup b,dbsubgroup c where a.kodegrp=b.kodegrp and "
                        "a.kodesubgrp=c.kodesubgrp and a.Aktif=:0 order by KodeBrg"},
            .columns = QList<GridColumn>{{"KODEBRG", 21, "Kode"}, {"NAMABRG", 50, "Barang"}, {"namagrp", 19, "Group"},
                                         {"namasubgrp", 25, "Sub Group"}, {"HRGBELI_1", 12, "Harga Beli", Whole},
                                         {"HRGJUAL_1", 12, "Harga Jual", Whole}, {"SAT_1", 10, "Satuan"}, {"ISI1", 8, "Isi"}}
                       + averageColumns,
            .searchField = "KodeBrg",
            .codeField = "KodeBrg",
            .nameField = "NamaBrg"
        },
        .subGroupSql = {"Select * from dbBarang a,dbgroup b,dbsubgroup c where a.kodegrp=b.kodegrp and "
                        "a.kodesubgrp=c.kodesubgrp and a.kodesubgrp=:0 and kategori=:1 and a.Aktif=0 order by KodeBrg"},
        .printable = true,
        .deleteQuestion = "Anda yakin NO %1 dan Nama %2 dihapus ?",
    };
}

// The finished and the assembly-II lists both show typedComponents, so their component grids are
// laid out alike.
ItemListKind finishedList()
{
    return {
        .id = ItemKind::Jadi,
        .menuNumber = 16,
        .create = []() -> TFrItemList * { return new TFrBarangJadi; },
        .createDialog = [](TFrItemList &list) -> TfrItemDialog * { return new TfrSubBarangJadi(list); },
        .list = {
            .caption = "Master Barang jadi",
            .heading = "Barang Jadi",
            .listSql = {"Select a.* from dbBarangJadi a", "where a.Aktif=:0 order by KodebrgJadi"},
            .columns = madeColumns("kodeBrgJadi", "NamaBrgJadi", "Nama Barang Jadi", Whole) + averageColumns,
            .searchField = "KodebrgJadi",
            .codeField = "KodebrgJadi",
            .nameField = "NamabrgJadi"
        },
        .components = typedComponents,
        .inactiveBox = true,
        .deleteQuestion = MadeDeleteQuestion,
    };
}

// The assembly-I components have no type column, so this kind builds its own grid of code, name,
// quantity and both prices, with the footer on the code and name columns.
ItemListKind firstAssemblyList()
{
    return {
        .id = ItemKind::Rakit1,
        .menuNumber = 17,
        .create = []() -> TFrItemList * { return new TFrBarangRakit1; },
        .createDialog = [](TFrItemList &list) -> TfrItemDialog * { return new TfrSubBarangRakit1(list); },
        .list = {
            .caption = "Master Barang Rakit I",
            .heading = "Barang Rakit",
            .listSql = {"Select a.* from dbbarangRakit1 a", "where a.Aktif=:0 order by KodeBrgRakit1"},
            .columns = madeColumns("kodeBrgRakit1", "NamaBrgRakit1", "Nama Barang Rakit I", ",0"),
            .searchField = "KodeBrgrakit1",
            .codeField = "KodeBrgRakit1",
            .nameField = "NamaBrgRakit1"
        },
        .components = {.columns = {{"KodeBrg", 21, "Kode"}, {"namabrg", 50, "Barang"}, {"Qnt", 10, "Quantity"},
                                   {"HRGBELI_1", 13, "Harga Beli", ",0"}, {"HRGJUAL_1", 13, "Harga Jual", ",0"}},
                       .footerTextField = "KodeBrg",
                       .footerCountField = "namabrg"},
        .inactiveBox = true,
        .deleteQuestion = MadeDeleteQuestion,
    };
}

// The only list whose delete question shows the Stop icon; the others keep the default Warning.
ItemListKind secondAssemblyList()
{
    return {
        .id = ItemKind::Rakit2,
        .menuNumber = 18,
        .create = []() -> TFrItemList * { return new TFrBarangRakit2; },
        .createDialog = [](TFrItemList &list) -> TfrItemDialog * { return new TfrSubBarangRakit2(list); },
        .list = {
            .caption = "Master Barang Rakit II",
            .heading = "Barang Rakit II",
            .listSql = {"Select a.* from dbBarangRakit2 a", "where a.Aktif=:0 order by Kodebrgrakit2"},
            .columns = madeColumns("kodeBrgRakit2", "NamaBrgRakit2", "Nama Barang Rakit II", ",0"),
            .searchField = "Kodebrgrakit2",
            .codeField = "Kodebrgrakit2",
            .nameField = "Namabrgrakit2"
        },
        .components = typedComponents,
        .inactiveBox = true,
        .deleteQuestion = MadeDeleteQuestion,
        .deleteIcon = Messages::Icon::Stop,
    };
}

// The finished and assembly-II dialogs swap the first two widths (16/15 and 15/16); the name
// column stays 27 wide in both.
const QList<GridColumn> typedDialogComponents(int typeWidth, int codeWidth)
{
    return {{"TipeKodeBrg", typeWidth, "Tipe Barang"}, {"KodeBrg", codeWidth, "Kode"}, {"namabrg", 27, "Barang"}};
}

// Linear search over a fixed array; `id` must be one of its entries, because the found iterator is
// dereferenced without a check against the end.
template <typename Kind, size_t N>
const Kind &findKind(const Kind (&kinds)[N], ItemKind id)
{
    return *std::find_if(std::begin(kinds), std::end(kinds), [id](const Kind &k) { return k.id == id; });
}

} // namespace

const QList<const ItemListKind *> &itemListKinds()
{
    static const ItemListKind kinds[] = {basicList(), finishedList(), firstAssemblyList(), secondAssemblyList()};
    // Filled once, on the first call, with the addresses of the static array's elements in the
    // order basic, finished, assembly I, assembly II; both statics outlive every caller.
    static const QList<const ItemListKind *> all = [] {
        QList<const ItemListKind *> list;
        for (const ItemListKind &k : kinds) { list.append(&k); }
        return list;
    }();
    return all;
}

// The same precondition as findKind: `id` must be one of the four listed kinds.
const ItemListKind &itemListKind(ItemKind id)
{
    const auto &all = itemListKinds();
    return **std::find_if(all.begin(), all.end(), [id](const ItemListKind *k) { return k->id == id; });
}

const MadeDialogKind &madeDialogKind(ItemKind id)
{
    static const MadeDialogKind kinds[] = {
        {.id = ItemKind::Jadi,
         .caption = "Input Master Barang Jadi",
         .emptyCodeMessage = "Kode Barang Jadi Harus di Isi dulu !",
         .existingCodeMessage = "Kode Barang Jadi sudah ada !",
         .componentColumns = typedDialogComponents(16, 15),
         .groupedByType = true,
         .ambilMode = 706,
         .averages = true},
        {.id = ItemKind::Rakit1,
         .caption = "Input Master Barang Rakit",
         .emptyCodeMessage = "Kode Barang Rakit I Harus di Isi dulu !",
         .existingCodeMessage = "Kode Barang Rakit I sudah ada !",
         .choiceEnabled = false,
         .componentColumns = {{"KodeBrg", 16, "Kode"}, {"namabrg", 27, "Barang"}},
         .ambilMode = 707},
        {.id = ItemKind::Rakit2,
         .caption = "Input Master Barang Rakit II",
         .emptyCodeMessage = "Kode Barang Rakit II Harus di Isi dulu !",
         .existingCodeMessage = "Kode Barang Rakit II sudah ada !",
         .candidateSearch = false,
         .componentColumns = typedDialogComponents(15, 16),
         .groupedByType = true,
         .ambilMode = 708},
    };
    return findKind(kinds, id);
}

// All four kinds have an entry; only the basic kind keeps two decimals in its quantities.
const OpeningStockKind &openingStockKind(ItemKind id)
{
    static const OpeningStockKind kinds[] = {
        {.id = ItemKind::Basic,
         .create = [](const QString &code, QWidget *parent) -> TFrOpeningStock * { return new TFrSetStockGudang(code, parent); },
         .caption = "Stock Barang",
         .codeTitle = "Kode Barang ",
         .quantityFormat = ",0.00",
         .quantityDecimals = 2},
        {.id = ItemKind::Jadi,
         .create = [](const QString &code, QWidget *parent) -> TFrOpeningStock * {
             return new TFrSetStockGudangBarangJadi(code, parent);
         },
         .caption = "Stock Barang Jadi",
         .codeTitle = "Kode Barang Jadi",
         .quantityFormat = ",0",
         .quantityDecimals = 0},
        {.id = ItemKind::Rakit1,
         .create = [](const QString &code, QWidget *parent) -> TFrOpeningStock * {
             return new TFrSetStockGudangBarangRakit1(code, parent);
         },
         .caption = "Stock Barang Rakit",
         .codeTitle = "Kode Barang Rakit I",
         .quantityFormat = ",0",
         .quantityDecimals = 0},
        {.id = ItemKind::Rakit2,
         .create = [](const QString &code, QWidget *parent) -> TFrOpeningStock * {
             return new TFrSetStockGudangBarangRakit2(code, parent);
         },
         .caption = "Stock Barang Rakit II",
         .codeTitle = "Kode Barang Rakit II",
         .quantityFormat = ",0",
         .quantityDecimals = 0},
    };
    return findKind(kinds, id);
}

// Each command builds its list without the parent widget the registry passes. The lambda captures
// the descriptor pointer, which stays valid because itemListKinds keeps the descriptors in static
// storage.
void registerItemListWindows()
{
    for (const ItemListKind *kind : itemListKinds()) {
        WindowRegistry::add(kind->menuNumber, WindowRegistry::Kind::Child, [kind](QWidget *) { return kind->create(); });
    }
}
