#pragma once
// The opening stock of a first-level assembly item per warehouse.
#include "items/FrmOpeningStock.h"

class TFrSetStockGudangBarangRakit1 : public TFrOpeningStock {
    Q_OBJECT
public:
    explicit TFrSetStockGudangBarangRakit1(const QString &code, QWidget *parent = nullptr);
};
