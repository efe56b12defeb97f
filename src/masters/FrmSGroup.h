#pragma once
// The list of item sub-groups.
#include "masters/FrmMasterList.h"

class TFrSGroup : public TFrMasterList {
    Q_OBJECT
public:
    explicit TFrSGroup(QWidget *parent = nullptr);
};
