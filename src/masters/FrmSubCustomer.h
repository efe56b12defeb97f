#pragma once
// The input dialog of the customers list.
#include "masters/FrmSubMaster.h"

class TFrSubCustomer : public TFrSubMaster {
    Q_OBJECT
public:
    explicit TFrSubCustomer(TFrMasterList &list, QWidget *parent = nullptr);
};
