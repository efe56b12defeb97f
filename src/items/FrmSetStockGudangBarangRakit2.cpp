/*
 * Opening-stock form for second-level assembly items, using the shared opening-stock form.
 */
#include "items/FrmSetStockGudangBarangRakit2.h"

TFrSetStockGudangBarangRakit2::TFrSetStockGudangBarangRakit2(const QString &code, QWidget *parent) : TFrOpeningStock(openingStockKind(ItemKind::Rakit2), code, parent) {}
