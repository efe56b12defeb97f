#pragma once
// The input dialog of the item groups list.
#include "masters/FrmSubMaster.h"

class TFrSubGroup : public TFrSubMaster {
    Q_OBJECT
public:
    explicit TFrSubGroup(TFrMasterList &list, QWidget *parent = nullptr);
    QLineEdit *KodeGrp;
    QLineEdit *NamaGrp;
};
