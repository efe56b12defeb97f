#include "masters/FrmSGroup.h"

#include "masters/FrmSSubGroup.h"

TFrSGroup::TFrSGroup(QWidget *parent) : TFrMasterList(masterKind(MasterId::SubGroup), parent) {}

TFrSubMaster *TFrSGroup::createDialog()
{
    return new TFrSSubGroup(*this);
}
