/*
 * Controller input dialog; every field and action comes from TFrSubMaster.
 */
#include "masters/FrmSubController.h"

TFrSubController::TFrSubController(TFrMasterList &list, QWidget *parent) : TFrSubMaster(list, parent) {}
