#include "masters/FrmCustomer.h"

#include "masters/FrmSubCustomer.h"

TFrCustomer::TFrCustomer(QWidget *parent) : TFrMasterList(masterKind(MasterId::Customer), parent) {}

TFrSubMaster *TFrCustomer::createDialog()
{
    return new TFrSubCustomer(*this);
}
