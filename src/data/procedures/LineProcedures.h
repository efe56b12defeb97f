#pragma once
// The document line procedures and their parameter lists: sales and sales returns (sp_Jlr),
// purchases and purchase returns (sp_Blr), sales orders (sp_SO), production (sp_PrdBarangJadi,
// sp_PrdBarangRakit1, sp_PrdBarangRakit2) and stock corrections (sp_Koreksi and its members). The
// procedures, the document windows and the tests all fill a call by these positions.
#include "data/procedures/StockLedger.h"
#include "platform/db/StoredProc.h"

// The positions shared by the trading and production line procedures.
namespace LineParam {
enum : int {
    Choice = 1, Kodet, NoBukti, Urut, KodeBrg, Qnt, Satuan, Nosat, Isi, Harga, DiscP, DiscRp, TglInput, Pemakai,
    Tanggal, NoSo, Keterangan, NoLink, Partner, KodeGdg, KodeVls, Ppn, Tipe, Hari, Kurs, Disc, Ongkos, Lain,
    NoSjln, TglTerima, TglFpj, NoSeri, BulanFpj, Perkiraan, KodeSls, HargaCustom
};
}

// What the trading members add after the shared positions; production takes those alone.
namespace JlrParam {
enum : int { JenisBrg = LineParam::HargaCustom + 1 };
}
namespace BlrParam {
enum : int { NoFaktur = LineParam::HargaCustom + 1, JenisBrg };
}
namespace SOParam {
enum : int { KodeController = LineParam::HargaCustom + 1, JenisBrg };
}

// A trading or production line procedure: the shared positions, then what the member adds.
struct LineProcedure {
    ProcSignature signature;
    int extraPosition = 0;   // @noFaktur (purchases) or @KodeController (orders); 0 when none
    int jenisPosition = 0;   // @JenisBrg, the line's item kind; 0 for production
};

const LineProcedure &spJlr();                              // JlrParam
const LineProcedure &spBlr();                              // BlrParam
const LineProcedure &spSO();                               // SOParam
const LineProcedure &productionProcedure(ItemKind made);   // LineParam only

namespace CorrectionParam {
enum : int { Choice = 1, NoBukti, Urut, KodeBrg, Harga, Satuan, Nosat, Isi, TglInput, Pemakai, Tanggal, Keterangan,
             KodeGdg, QntIn, QntOut };
}
const ProcSignature &correctionSignature(ItemKind kind);   // sp_Koreksi, sp_KoreksiBarangJadi, ...

// sp_TerapkanHeader: after a confirmed header, a document's lines move stock where and at the value
// the header now says (a purchase's discount and VAT mode, the warehouse, the month).
namespace ApplyHeaderParam {
enum : int { Tipe = 1, NoBukti };   // the document's number type ("PBL") and full number
}
const ProcSignature &applyHeaderSignature();

