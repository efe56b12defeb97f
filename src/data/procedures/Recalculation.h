#pragma once
// The recalculation of stock and average prices: the preparation of a month and kind, then one
// call per item.
#include "platform/db/StoredProc.h"

namespace RecalcParam {
enum : int { Bulan = 1, Tahun, TipeBrg, KodeBrg };   // KodeBrg: the item call only
}
// @tipebrg: 0 basic items, 1 assembly I, 2 assembly II, 3 finished items.
const ProcSignature &recalcPrepareSignature();   // sp_proseshitungulangprep
const ProcSignature &recalcItemSignature();      // sp_proseshitungulang
