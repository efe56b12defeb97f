#pragma once
// The input dialog of finished items with their bills of materials.
#include "items/FrmSubMadeItem.h"

class TfrSubBarangJadi : public TfrSubMadeItem {
    Q_OBJECT
public:
    explicit TfrSubBarangJadi(TFrItemList &list, QWidget *parent = nullptr);
};
