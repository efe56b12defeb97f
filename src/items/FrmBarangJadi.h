#pragma once
// The list of finished items.
#include "items/FrmItemList.h"

class TFrBarangJadi : public TFrItemList {
    Q_OBJECT
public:
    explicit TFrBarangJadi(QWidget *parent = nullptr);
};
