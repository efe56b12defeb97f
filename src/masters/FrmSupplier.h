#pragma once
// The list of suppliers.
#include "masters/FrmMasterList.h"

class TFrSupplier : public TFrMasterList {
    Q_OBJECT
public:
    explicit TFrSupplier(QWidget *parent = nullptr);
};
