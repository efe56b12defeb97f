#include "masters/FrmSubCustomer.h"

TFrSubCustomer::TFrSubCustomer(TFrMasterList &list, QWidget *parent) : TFrSubMaster(list, parent) {}
