#pragma once
// The input dialog of the suppliers list.
#include "masters/FrmSubMaster.h"

class TFrSubSupplier : public TFrSubMaster {
    Q_OBJECT
public:
    explicit TFrSubSupplier(TFrMasterList &list, QWidget *parent = nullptr);
};
