#pragma once
// The list of customers.
#include "masters/FrmMasterList.h"

class TFrCustomer : public TFrMasterList {
    Q_OBJECT
public:
    explicit TFrCustomer(QWidget *parent = nullptr);
};
