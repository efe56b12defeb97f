/*
 * Builds the item list window on the finished kind's descriptor.
 */
#include "items/FrmBarangJadi.h"

TFrBarangJadi::TFrBarangJadi(QWidget *parent) : TFrItemList(itemListKind(ItemKind::Jadi), parent) {}
