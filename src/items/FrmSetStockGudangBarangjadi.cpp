/*
 * Opening-stock form for finished items, using the shared opening-stock form.
 */
#include "items/FrmSetStockGudangBarangjadi.h"

TFrSetStockGudangBarangJadi::TFrSetStockGudangBarangJadi(const QString &code, QWidget *parent) : TFrOpeningStock(openingStockKind(ItemKind::Jadi), code, parent) {}
