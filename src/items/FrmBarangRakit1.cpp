/*
 * Builds the item list window on the ItemKind::Rakit1 descriptor.
 */
#include "items/FrmBarangRakit1.h"

TFrBarangRakit1::TFrBarangRakit1(QWidget *parent) : TFrItemList(itemListKind(ItemKind::Rakit1), parent) {}
