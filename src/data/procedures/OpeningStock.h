#pragma once
// Opening stock per warehouse: the preparation of an item's January rows and the save of one
// row's opening quantity and value, one procedure of each per item kind.
#include "data/procedures/StockLedger.h"
#include "platform/db/StoredProc.h"

namespace OpeningPrepareParam {
enum : int { KodeBrg = 1, Bulan, Tahun };
}
namespace SetQntParam {
enum : int { KodeBrg = 1, Bulan, Tahun, QntAwl, HrgAwl, KodeGdg };
}
const ProcSignature &openingPrepareSignature(ItemKind kind);   // sp_cekstockawal, sp_cekstockawalBarangJadi, ...
const ProcSignature &setQntSignature(ItemKind kind);           // Sp_SetQnt, Sp_SetQntBarangJadi, ...
