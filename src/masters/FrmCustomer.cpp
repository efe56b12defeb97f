/*
 * Builds the customer list as a TFrMasterList configured only by the Customer master kind.
 */
#include "masters/FrmCustomer.h"

TFrCustomer::TFrCustomer(QWidget *parent) : TFrMasterList(masterKind(MasterId::Customer), parent) {}
