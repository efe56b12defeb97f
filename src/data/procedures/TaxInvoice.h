#pragma once
// Tax-invoice serials of VAT sales. A sale whose VAT key is "+" or "I" gets one serial, once: it
// is counted per number series (the two series parts of the tax settings, copied onto the sale
// with it), under a lock, so that two workstations never give the same serial, and a serial once
// given never changes and is never given again.
#include "platform/db/StoredProc.h"

namespace GetNoPpnParam {
enum : int { Bulan = 1, Tahun, Tanggal, NoBukti, Ppn };
}
const ProcSignature &getNoPpnSignature();   // Sp_getnoppn
