#pragma once
// The stock inquiry of one month and item kind.
#include "platform/db/StoredProc.h"

namespace StockInfoParam {
enum : int { Tahun = 1, Bulan, Nosat };   // Nosat: 1 basic, 2 assembly I, 3 assembly II, 4 finished
}
const ProcSignature &stockInfoSignature();   // Sp_info
