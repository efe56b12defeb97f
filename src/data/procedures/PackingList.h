#pragma once
// sp_jualpackinglist: the packing lines of a sale ("I" adds, "U" changes, "D" deletes).
#include "platform/db/StoredProc.h"

namespace PackingListParam {
enum : int { Choice = 1, NoBukti, Urut, KodeBrgJadi, Pack, Qnt, Isi, Total, TglInput, Pemakai, Harga, JenisBrg };
}
const ProcSignature &packingListSignature();

void registerPackingListProcedures();
