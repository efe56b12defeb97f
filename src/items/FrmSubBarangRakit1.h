#pragma once
// The input dialog of first-level assembly items with their bills of materials.
#include "items/FrmSubMadeItem.h"

class TfrSubBarangRakit1 : public TfrSubMadeItem {
    Q_OBJECT
public:
    explicit TfrSubBarangRakit1(TFrItemList &list, QWidget *parent = nullptr);
};
