#pragma once
// The master procedures and their parameter lists: customers (Sp_Customer), suppliers
// (Sp_Supplier), controllers (Sp_Controller), item groups (Sp_Grp) and sub-groups (Sp_SubGrp).
// Each takes the choice "I", "U" or "D" and the row's code. The procedures, the master list
// windows and the tests all fill a call by these positions.
#include "platform/db/StoredProc.h"

// Positions of the partner procedures. Sp_Supplier and Sp_Controller end at Toleransi (the
// controller's code and name travel in @KodeCust and @NamaCust); Sp_Customer goes on with the
// credit term and the credit limit, then the buyer's tax identity (@Negara stays the free text it
// always was; the country code of the tax office is @KodeNegara).
namespace PartnerParam {
enum : int {
    Choice = 1, KodeCust, NamaCust, Alamat, Kota, Telpon, Fax, Person, Rekening, Negara, NPWP, Status, Plafon,
    Kepada, Att, Cc, Toleransi, JatuhTempo, Plafond, JenisID, NoID, TKU, Email, KodeNegara, KodeTransaksi, InfoTambahan, KodeFasilitas
};
}

// Positions of Sp_Grp (@KodeGrp, @NamaGrp) and Sp_SubGrp (@KodeSubGrp, @NamaSubGrp).
namespace GroupParam {
enum : int { Choice = 1, Kode, Nama };
}

const ProcSignature &spCustomer();
const ProcSignature &spSupplier();
const ProcSignature &spController();
const ProcSignature &spGrp();
const ProcSignature &spSubGrp();
