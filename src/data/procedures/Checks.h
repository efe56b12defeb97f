#pragma once
// The check procedures the document windows open before storing a line or a credit sale.
#include "platform/db/StoredProc.h"

namespace CheckParam {
enum : int { NoBukti = 1, KodeBrg };   // the order, sale or purchase, and the item
}
namespace PlafondParam {
enum : int { Tanggal = 1, KodeCust };
}
const ProcSignature &cekQntSOSignature();          // sp_cekQntSO: column sisa
const ProcSignature &cekQntReturJualSignature();   // sp_cekQntReturJual: column sisa
const ProcSignature &cekQntReturBeliSignature();   // sp_cekQntReturBeli: column sisa
const ProcSignature &sisaPlafondSignature();       // sp_GetSisaPlafond: column sisaplafond
