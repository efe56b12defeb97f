/*
 * Supplier list window, run by the Supplier master descriptor.
 */
#include "masters/FrmSupplier.h"

TFrSupplier::TFrSupplier(QWidget *parent) : TFrMasterList(masterKind(MasterId::Supplier), parent) {}
