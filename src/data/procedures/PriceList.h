#pragma once
// The latest price list: the last prices of items per business partner.
#include "platform/db/StoredProc.h"

namespace PriceListParam {
enum : int { Urutan = 1, Code1, Code2, Tgl1, Tgl2 };
}
// @Urutan: the price lines of basic items per supplier or of finished items per customer, or the
// partners that have such lines.
namespace PriceListKind {
enum : int { BasicItems = 0, FinishedItems, Suppliers, Customers };
}
const ProcSignature &daftarHargaTerakhirSignature();   // sp_DaftarHargaTerakhir
