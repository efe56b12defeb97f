#pragma once
// The list of first-level assembly items.
#include "items/FrmItemList.h"

class TFrBarangRakit1 : public TFrItemList {
    Q_OBJECT
public:
    explicit TFrBarangRakit1(QWidget *parent = nullptr);
};
