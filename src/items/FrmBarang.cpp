/*
 * Builds the item list window on the basic kind's descriptor.
 */
#include "items/FrmBarang.h"

TFrBarang::TFrBarang(QWidget *parent) : TFrItemList(itemListKind(ItemKind::Basic), parent) {}
