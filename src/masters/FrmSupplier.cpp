#include "masters/FrmSupplier.h"

#include "masters/FrmSubSupplier.h"

TFrSupplier::TFrSupplier(QWidget *parent) : TFrMasterList(masterKind(MasterId::Supplier), parent) {}

TFrSubMaster *TFrSupplier::createDialog()
{
    return new TFrSubSupplier(*this);
}
