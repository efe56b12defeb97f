#pragma once
// The list of basic items.
#include "items/FrmItemList.h"

class TFrBarang : public TFrItemList {
    Q_OBJECT
public:
    explicit TFrBarang(QWidget *parent = nullptr);
};
