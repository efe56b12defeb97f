#pragma once
// The list of item groups.
#include "masters/FrmMasterList.h"

class TFrGroup : public TFrMasterList {
    Q_OBJECT
public:
    explicit TFrGroup(QWidget *parent = nullptr);
};
