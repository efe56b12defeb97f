/*
 * Builds the opening stock window on the ItemKind::Rakit1 descriptor for one code.
 */
#include "items/FrmSetStockGudangBarangRakit1.h"

TFrSetStockGudangBarangRakit1::TFrSetStockGudangBarangRakit1(const QString &code, QWidget *parent) : TFrOpeningStock(openingStockKind(ItemKind::Rakit1), code, parent) {}
