#pragma once
// The twelve transaction report windows (sales, purchases and their returns, production of the
// three made kinds, corrections of the four kinds, sales orders) are one design. Each member is
// one descriptor (TransactionReportKinds.cpp) holding everything in which it differs: its menu
// command and caption, its procedure, its ordering pages, the checks and lookups of its range
// fields and what its printed lists show. The start-up registers the windows from the descriptors.
#include "data/procedures/ReportProcedures.h"
#include "data/reports/TransactionLayout.h"
#include "lookup/CodeField.h"

#include <functional>
#include <optional>

class QWidget;
class TFrTransactionReport;

// One page of the ordering choice, with the labels of its range fields (none for the dates).
struct OrderingPage {
    int ordering;         // ReportOrdering
    QString caption;
    QString fromLabel{};
    QString toLabel{};
};

struct TransactionReportKind {
    TransactionReport member;
    int menuNumber;
    std::function<TFrTransactionReport *(QWidget *parent)> create;   // the named window class
    QString caption;                    // set when shown; upper-cased it starts the heading
    QList<OrderingPage> pages;
    QStringList documentCheck;          // select, from and where lines of the document number check
    int documentMode;                   // lookup of the member's documents
    CodeField item;                     // the code fields of the range pages
    std::optional<CodeField> partner{};
    std::optional<CodeField> controller{};
    bool statusChoice = false;          // sales orders: the "Tampil" choice and @status
    reports::TransactionLayoutKind layout{};
};

const TransactionReportKind &transactionReportKind(TransactionReport member);
const QList<const TransactionReportKind *> &transactionReportKinds();
