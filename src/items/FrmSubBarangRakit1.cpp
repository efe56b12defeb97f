#include "items/FrmSubBarangRakit1.h"

TfrSubBarangRakit1::TfrSubBarangRakit1(TFrItemList &list, QWidget *parent) : TfrSubMadeItem(madeDialogKind(ItemKind::Rakit1), list, parent) {}
