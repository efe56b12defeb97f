#pragma once
// The input dialog of second-level assembly items with their bills of materials.
#include "items/FrmSubMadeItem.h"

class TfrSubBarangRakit2 : public TfrSubMadeItem {
    Q_OBJECT
public:
    explicit TfrSubBarangRakit2(TFrItemList &list, QWidget *parent = nullptr);
};
