#pragma once
// The input dialog of the item sub-groups list.
#include "masters/FrmSubMaster.h"

class TFrSSubGroup : public TFrSubMaster {
    Q_OBJECT
public:
    explicit TFrSSubGroup(TFrMasterList &list, QWidget *parent = nullptr);
    QLineEdit *KodeGrp;
    QLineEdit *NamaGrp;
};
