/*
 * Item group list window, run entirely by the Group master descriptor.
 */
#include "masters/FrmGroup.h"

TFrGroup::TFrGroup(QWidget *parent) : TFrMasterList(masterKind(MasterId::Group), parent) {}
