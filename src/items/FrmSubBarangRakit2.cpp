#include "items/FrmSubBarangRakit2.h"

TfrSubBarangRakit2::TfrSubBarangRakit2(TFrItemList &list, QWidget *parent) : TfrSubMadeItem(madeDialogKind(ItemKind::Rakit2), list, parent) {}
