#pragma once
// The transaction report procedures: the document lines of one kind of document in a period, with
// their header, item name and partner joined in, sorted so that the key of the chosen ordering
// changes only between groups. One implementation serves every member; a member is described once.
#include "platform/db/StoredProc.h"

#include <optional>

enum class TransactionReport {
    Sales, SalesReturns, Purchases, PurchaseReturns, SalesOrders,                  // by @Urutan
    ProductionJadi, ProductionRakit1, ProductionRakit2,                            // by @Code's prefix
    CorrectionBasic, CorrectionJadi, CorrectionRakit1, CorrectionRakit2,
};

// sp_reportJual, sp_reportReturJual, sp_reportBeli, sp_reportReturBeli, Proc_LapPrdBarangjadi, ...
const ProcSignature &transactionReportSignature(TransactionReport member);
// Every member, in the order of the enum.
const std::vector<TransactionReport> &transactionReports();

// Trading members: @Urutan, the period, the range of the ordering; sales orders add @status.
namespace TradingReportParam {
enum : int { Urutan = 1, Tgl1, Tgl2, Code, Code2, Status };
}
// @Urutan: what the rows are sorted and grouped by, and what @Code..@Code2 ranges over (nothing
// for Tanggal). Controller is for sales orders only.
namespace ReportOrdering {
enum : int { NoBukti = 0, Barang, Partner, Tanggal, Controller };
}
// @status of sp_reportSO.
namespace OrderStatus {
enum : int { Outstanding = 0, Processed, All };
}

// Production and correction members. @Tipe, @Ppn and @Gdg are taken and ignored: the windows
// never vary them. @Code starts with the ordering (see reportCode).
namespace StockReportParam {
enum : int { Tipe = 1, Ppn, Gdg, Tgl1, Tgl2, Code, Code2 };
}
// The members that take the ordering in @Code's prefix (production and corrections), not in @Urutan.
bool orderedByCodePrefix(TransactionReport member);
// @Code of those members: "@N@" and the first document number, "@B@" and the first item code,
// or "@X@" for the ordering by date (whose range is the period).
QString reportCode(int ordering, const QString &firstCode);
// The ordering and the first code a @Code holds; nullopt when it has no known prefix.
std::optional<std::pair<int, QString>> orderingOfReportCode(const QString &code);
