#pragma once
// The opening stock of a second-level assembly item per warehouse.
#include "items/FrmOpeningStock.h"

class TFrSetStockGudangBarangRakit2 : public TFrOpeningStock {
    Q_OBJECT
public:
    explicit TFrSetStockGudangBarangRakit2(const QString &code, QWidget *parent = nullptr);
};
