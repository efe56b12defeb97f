/*
 * Sub-group dialog; KodeGrp and NamaGrp alias the base code and name edits.
 */
#include "masters/FrmSSubGroup.h"

TFrSSubGroup::TFrSSubGroup(TFrMasterList &list, QWidget *parent) : TFrSubMaster(list, parent), KodeGrp(KodeSupp), NamaGrp(NamaSupp) {}
