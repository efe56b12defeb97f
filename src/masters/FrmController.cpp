#include "masters/FrmController.h"

#include "masters/FrmSubController.h"

TFrController::TFrController(QWidget *parent) : TFrMasterList(masterKind(MasterId::Controller), parent) {}

TFrSubMaster *TFrController::createDialog()
{
    return new TFrSubController(*this);
}
