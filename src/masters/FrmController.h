#pragma once
// The list of controllers.
#include "masters/FrmMasterList.h"

class TFrController : public TFrMasterList {
    Q_OBJECT
public:
    explicit TFrController(QWidget *parent = nullptr);
};
