#pragma once
// Tax-invoice serials of VAT sales. A sale whose VAT key is "+" or "I" gets one serial, once: it
// is counted per number series (the two series parts of the tax settings, copied onto the sale
// with it), under a lock, so that two workstations never give the same serial, and a serial once
// given never changes and is never given again. No serial is given while the settings have no
// number series. A sale whose VAT is removed gives its serial up: the serial is kept as void
// (dbNoPPNBatal) and the sale has none; a sale that carries VAT again gets a new one.
#include "platform/db/StoredProc.h"

namespace GetNoPpnParam {
enum : int { Bulan = 1, Tahun, Tanggal, NoBukti, Ppn };
}
const ProcSignature &getNoPpnSignature();   // Sp_getnoppn

class Connection;
// The tax settings hold a number series (both parts): only then can a serial be given.
bool taxSeriesReady(Connection &c);
// What a clerk is told when a VAT sale cannot get its serial for want of settings.
QString taxSeriesMissingText();

// sp_parameterPPN: stores the one row of the tax settings, in the order of the dialog's edits;
// then the firm's 16-digit NPWP (may stay empty) and its TKU (empty: 000000).
namespace ParameterPpnParam {
enum : int { NamaPrsh = 1, Alamat, Npwp, NamaPenandatangan, KotaPenandatangan, NoUrutPajakDepan, NoUrutPajakBelakang, Npwp16, Tku };
}
const ProcSignature &parameterPpnSignature();

// sp_NoFakturPajak: the number the tax office gave a sale's tax invoice after its upload (digits,
// dots and dashes); an empty number takes it away.
namespace NoFakturPajakParam {
enum : int { NoBukti = 1, NoFakturPajak };
}
const ProcSignature &noFakturPajakSignature();
// Why a typed tax-office number cannot be stored; empty when it can.
QString taxOfficeNumberRefusal(const QString &number);

// What the schema adds for tax invoices on an engine (safe to run again): serials unique per
// number series, one settings row at most, and on PostgreSQL the function setnoppn (SQLite has it
// registered on every connection).
QStringList taxInvoiceSchemaStatements(bool postgres);
