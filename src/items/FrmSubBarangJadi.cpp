#include "items/FrmSubBarangJadi.h"

TfrSubBarangJadi::TfrSubBarangJadi(TFrItemList &list, QWidget *parent) : TfrSubMadeItem(madeDialogKind(ItemKind::Jadi), list, parent) {}
