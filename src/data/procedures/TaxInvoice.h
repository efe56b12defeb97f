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

// sp_parameterPPN: stores the one row of the tax settings, in the order of the dialog's edits.
namespace ParameterPpnParam {
enum : int { NamaPrsh = 1, Alamat, Npwp, NamaPenandatangan, KotaPenandatangan, NoUrutPajakDepan, NoUrutPajakBelakang };
}
const ProcSignature &parameterPpnSignature();

// What the schema adds for tax invoices on an engine (safe to run again): serials unique per
// number series, one settings row at most, and on PostgreSQL the function setnoppn (SQLite has it
// registered on every connection).
QStringList taxInvoiceSchemaStatements(bool postgres);
