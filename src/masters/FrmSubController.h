#pragma once
// The input dialog of the controllers list.
#include "masters/FrmSubMaster.h"

class TFrSubController : public TFrSubMaster {
    Q_OBJECT
public:
    explicit TFrSubController(TFrMasterList &list, QWidget *parent = nullptr);
};
