/*
 * Collects a period and a customer code range, runs sp_reportjatuhtempo with them, adds a running
 * balance to the rows and previews the receivables report. Enter walks the fields in order. Each
 * customer field is resolved through the Customers lookup before the focus moves on.
 */
#include "receivables/FrmReportJatuhTempoCust.h"

#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/procedures/Receivables.h"
#include "data/receivables/ReceivablesReport.h"
#include "lookup/CodeField.h"
#include "platform/core/Messages.h"
#include "platform/db/DbError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyNav.h"
#include "shell/ReportFirm.h"
#include "shell/frmPreview.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Customers looked up by code or name.
const CodeField Customers{.table = "dbCustomer", .column = "KodeCust", .mode = 4};

} // namespace

// The procedure is bound to DM->MyStock with its signature. Its parameters are set only when
// Preview is pressed.
TFrReportJatuhTempoCust::TFrReportJatuhTempoCust(QWidget *parent)
    : QDialog(parent), sp_reportjatuhtempo(DM->MyStock, reportJatuhTempoSignature())
{
    setWindowTitle(QStringLiteral("Laporan Saldo Piutang Customer"));

    auto *period = new QGroupBox(QStringLiteral(" Periode "), this);
    Awal = new DateEdit(period);
    Awal->setObjectName(QStringLiteral("Awal"));
    Akhir = new DateEdit(period);
    Akhir->setObjectName(QStringLiteral("Akhir"));
    auto *dates = new QFormLayout(period);
    dates->addRow(QStringLiteral("Awal"), Awal);
    dates->addRow(QStringLiteral("Akhir"), Akhir);

    PageControl1 = new QTabWidget(this);
    // Neither the tab widget nor its tab bar takes focus, so keyboard movement stays among the
    // input fields.
    PageControl1->setFocusPolicy(Qt::NoFocus);
    PageControl1->tabBar()->setFocusPolicy(Qt::NoFocus);
    auto *customerPage = new QWidget(PageControl1);
    KodeSuppAwal = codeEdit(customerPage, "KodeSuppAwal", 20);
    KodeSuppAkhir = codeEdit(customerPage, "KodeSuppAkhir", 20);
    auto *customers = new QFormLayout(customerPage);
    customers->addRow(QStringLiteral("Dari Customer"), KodeSuppAwal);
    customers->addRow(QStringLiteral("Sampai Customer"), KodeSuppAkhir);
    PageControl1->addTab(customerPage, QStringLiteral("Customer"));

    BtPreview = new QPushButton(QStringLiteral("&Preview"), this);
    BtPreview->setObjectName(QStringLiteral("BtPreview"));
    // With auto-default off, Enter in a field is left to previewKey instead of pressing Preview.
    BtPreview->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtPreview);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(period);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);

    connect(BtPreview, &QPushButton::clicked, this, &TFrReportJatuhTempoCust::BtPreviewClick);
    KeyNav::install(this, [this](QKeyEvent *e) { return previewKey(e); });
    // At least 360 pixels wide; otherwise the size the layout asks for.
    resize(std::max(360, sizeHint().width()), sizeHint().height());
}

TFrReportJatuhTempoCust::~TFrReportJatuhTempoCust() = default;

void TFrReportJatuhTempoCust::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs on every show, so the dialog is centred and starts on Awal each time it opens.
    centerOnScreen(*this);
    Awal->setFocus();
}

bool TFrReportJatuhTempoCust::previewKey(QKeyEvent *event)
{
    // Only Enter is handled here. Other keys, and Enter on any widget outside the four fields,
    // return false and go on to normal handling.
    if (!KeyNav::isEnter(event)) { return false; }
    QWidget *focus = focusWidget();
    if (focus == Awal) {
        Akhir->setFocus();
    } else if (focus == Akhir) {
        KodeSuppAwal->setFocus();
    } else if (focus == KodeSuppAwal) {
        customerEntered(KodeSuppAwal, KodeSuppAkhir);
    } else if (focus == KodeSuppAkhir) {
        customerEntered(KodeSuppAkhir, BtPreview);
    } else {
        return false;
    }
    return true;
}

void TFrReportJatuhTempoCust::customerEntered(QLineEdit *field, QWidget *next)
{
    // The callback writes the chosen customer's code into the field. When nothing is taken, the
    // focus stays in the field, so Enter cannot pass an unresolved code.
    const bool taken = Customers.enter(this, field->text(), [&](const DataSet &row) { field->setText(Customers.codeOf(row)); });
    (taken ? next : field)->setFocus();
}

void TFrReportJatuhTempoCust::BtPreviewClick()
{
    namespace P = ReportJatuhTempoParam;
    try {
        // The procedure is closed before its parameters change. The dates go in as the start of
        // their day, and both codes go in exactly as typed, empty text included.
        sp_reportjatuhtempo.close();
        sp_reportjatuhtempo.setParam(P::Awal, Awal->date().startOfDay());
        sp_reportjatuhtempo.setParam(P::Akhir, Akhir->date().startOfDay());
        sp_reportjatuhtempo.setParam(P::AwalCust, KodeSuppAwal->text());
        sp_reportjatuhtempo.setParam(P::AkhirCust, KodeSuppAkhir->text());
        sp_reportjatuhtempo.open();
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = QStringLiteral("TFrReportJatuhTempoCust: laporan"), .work = DbError::Work::Read});
        return;
    }
    // Movements is rebuilt on every preview from the rows just returned, and the report is built
    // from it.
    Movements = Receivables::withRunningBalance(sp_reportjatuhtempo);
    TfmPreview::preview(Receivables::receivablesReport(Movements, firmName(), Awal->date(), Akhir->date()), this);
}
