#pragma once
// The recalculation of stock and average prices: the preparation of a month and kind, then one
// call per item.
#include "platform/db/StoredProc.h"

#include <QSet>
#include <QStringList>

namespace RecalcParam {
enum : int { Bulan = 1, Tahun, TipeBrg, KodeBrg };   // KodeBrg: the item call only
}
// @tipebrg: 0 basic items, 1 assembly I, 2 assembly II, 3 finished items.
const ProcSignature &recalcPrepareSignature();   // sp_proseshitungulangprep
const ProcSignature &recalcItemSignature();      // sp_proseshitungulang

// A first look, without a lock and in one statement, at the items `codes` (consecutive in their
// kind's code order): those among them whose item call would write anything, because their stock
// rows or stored average differ from a restatement or a line of the month takes their average.
// The call of any other item would leave everything as it is.
QSet<QString> recalcItemsWithWork(Connection &c, int bulan, int tahun, int tipebrg, const QStringList &codes);
