/*
 * Item sub-group list window, run by the SubGroup master descriptor.
 */
#include "masters/FrmSGroup.h"

TFrSGroup::TFrSGroup(QWidget *parent) : TFrMasterList(masterKind(MasterId::SubGroup), parent) {}
