/*
 * Builds the opening stock window on the basic kind's descriptor for one code.
 */
#include "items/FrmSetStockGudang.h"

TFrSetStockGudang::TFrSetStockGudang(const QString &code, QWidget *parent) : TFrOpeningStock(openingStockKind(ItemKind::Basic), code, parent) {}
