/*
 * Builds the controller list as a TFrMasterList configured only by the Controller master kind.
 */
#include "masters/FrmController.h"

TFrController::TFrController(QWidget *parent) : TFrMasterList(masterKind(MasterId::Controller), parent) {}
