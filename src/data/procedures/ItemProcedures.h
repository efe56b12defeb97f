#pragma once
// The item procedures: sp_barang (basic items) and the bill-of-materials procedures of the made
// kinds (sp_barangJadi, sp_barangRakit1, sp_barangRakit2).
#include "data/procedures/StockLedger.h"
#include "platform/db/StoredProc.h"

namespace BarangParam {
enum : int {
    Choice = 1, KodeBrg, NamaBrg, KodeGrp, Sat1, Sat2, Sat3, Isi1, Isi2, Isi3, HrgBeli1, HrgBeli2, HrgBeli3, HrgJual1,
    HrgJual2, HrgJual3, HrgJLMin1, HrgJLMin2, QntMin, TglInput, TglBeli, Pemakai, Perkiraan, Lokasi, Aktif, DiskonToko,
    QntMax, Kategori, QntAwal, RpAwal, KodeSubGrp
};
}
const ProcSignature &barangSignature();   // sp_barang

namespace BomParam {
enum : int { Mode = 1, KodeBrgMade, NamaBrgMade, Aktif, KodeBrg, TipeKodeBrg, Qnt, IsSave, TglInput, IDUser, HrgBeli1,
             HrgJual1, TotHrgBeli1, TotHrgJual1, Sat1 };
}
const ProcSignature &bomSignature(ItemKind made);   // sp_barangJadi, sp_barangRakit1, sp_barangRakit2
