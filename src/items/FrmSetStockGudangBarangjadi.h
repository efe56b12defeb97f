#pragma once
// The opening stock of a finished item per warehouse.
#include "items/FrmOpeningStock.h"

class TFrSetStockGudangBarangJadi : public TFrOpeningStock {
    Q_OBJECT
public:
    explicit TFrSetStockGudangBarangJadi(const QString &code, QWidget *parent = nullptr);
};
