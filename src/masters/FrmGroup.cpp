#include "masters/FrmGroup.h"

#include "masters/FrmSubGroup.h"

TFrGroup::TFrGroup(QWidget *parent) : TFrMasterList(masterKind(MasterId::Group), parent) {}

TFrSubMaster *TFrGroup::createDialog()
{
    return new TFrSubGroup(*this);
}
