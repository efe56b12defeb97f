#pragma once
// The opening stock of a basic item per warehouse.
#include "items/FrmOpeningStock.h"

class TFrSetStockGudang : public TFrOpeningStock {
    Q_OBJECT
public:
    explicit TFrSetStockGudang(const QString &code, QWidget *parent = nullptr);
};
