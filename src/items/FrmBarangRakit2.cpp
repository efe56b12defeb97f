/*
 * Builds the item list window on the ItemKind::Rakit2 descriptor.
 */
#include "items/FrmBarangRakit2.h"

TFrBarangRakit2::TFrBarangRakit2(QWidget *parent) : TFrItemList(itemListKind(ItemKind::Rakit2), parent) {}
