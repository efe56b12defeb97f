#pragma once
// The list of second-level assembly items.
#include "items/FrmItemList.h"

class TFrBarangRakit2 : public TFrItemList {
    Q_OBJECT
public:
    explicit TFrBarangRakit2(QWidget *parent = nullptr);
};
