/*
 * Supplier input dialog; every field and action comes from TFrSubMaster.
 */
#include "masters/FrmSubSupplier.h"

TFrSubSupplier::TFrSubSupplier(TFrMasterList &list, QWidget *parent) : TFrSubMaster(list, parent) {}
