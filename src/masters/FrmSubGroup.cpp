#include "masters/FrmSubGroup.h"

TFrSubGroup::TFrSubGroup(TFrMasterList &list, QWidget *parent) : TFrSubMaster(list, parent), KodeGrp(KodeSupp), NamaGrp(NamaSupp) {}
