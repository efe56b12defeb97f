#pragma once
// The print windows of the sales side: the tax-invoice window on the menu; the delivery-note and
// invoice dialog and the packing list open from the sales window (TFrCetakJual::open,
// TFrPackingListJual::open).
#include "data/prints/SalesPrints.h"

class Query;

void registerPrintWindows();

// Reads a sale's print rows (`sql` with the sale number) and the firm's texts; false after
// saying why when there is nothing to print ("Data Kosong...") or the read failed.
bool readSalePrint(const QStringList &sql, const QString &noBukti, Query &rows, FirmPrintTexts &firm);
