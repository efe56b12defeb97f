/*
 * A small fixed-size dialog for one sale: the user picks the delivery note or the invoice, and
 * Cetak reads the sale and its firm texts and opens the chosen report in the preview. The dialog
 * stays open after a print, so the other document can be printed too.
 */
#include "prints/FrmCetakJual.h"

#include "data/MyModul.h"
#include "data/prints/SalesPrints.h"
#include "prints/PrintWindows.h"
#include "platform/core/Messages.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyNav.h"
#include "platform/ui/Skin.h"
#include "shell/frmPreview.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFrCetakJual::TFrCetakJual(const QString &noBukti, QWidget *parent) : QDialog(parent), m_noBukti(noBukti)
{
    setWindowTitle(QStringLiteral("Cetak Surat Jalan & Nota"));
    auto *choice = new QGroupBox(QStringLiteral("Pilihan"), this);
    choice->setObjectName(QStringLiteral("RadioGroup1"));
    SuratJalan = new QRadioButton(QStringLiteral("Surat Jalan"), choice);
    Nota = new QRadioButton(QStringLiteral("Nota"), choice);
    SuratJalan->setChecked(true);
    auto *choices = new QVBoxLayout(choice);
    choices->addWidget(SuratJalan);
    choices->addWidget(Nota);

    DateEdit1 = new DateEdit(QDate::currentDate(), this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    KeteranganJT = new QLineEdit(this);
    KeteranganJT->setObjectName(QStringLiteral("KeteranganJT"));
    Button1 = new QPushButton(QStringLiteral("&Cetak"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // A focused Cetak button does not turn into the dialog's default.
    Button1->setAutoDefault(false);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Tanggal Surat Jalan"), DateEdit1);
    fields->addRow(QStringLiteral("Keterangan JT"), KeteranganJT);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(choice);
    layout->addLayout(fields);
    layout->addWidget(Button1, 0, Qt::AlignRight);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabChain({SuratJalan, Nota, DateEdit1, KeteranganJT, Button1});

    // The date is used only for the delivery note, so it is enabled only while Surat Jalan is
    // checked.
    connect(SuratJalan, &QRadioButton::toggled, DateEdit1, &QWidget::setEnabled);
    connect(Button1, &QPushButton::clicked, this, &TFrCetakJual::Cetak);
    KeyNav::install(this);
}

void TFrCetakJual::open(const QString &noBukti, QWidget *parent)
{
    // Lives on the stack: open returns when the dialog closes, and the dialog is freed then.
    TFrCetakJual dialog(noBukti, parent);
    if (MySkin) { MySkin->apply(&dialog); }
    centerOnScreen(dialog);
    execModal(dialog);
}

void TFrCetakJual::Cetak()
{
    Query rows(DM->MyStock);
    FirmPrintTexts firm;
    // Nothing is previewed when readSalePrint answers false.
    if (!readSalePrint(salePrintSql(), m_noBukti, rows, firm)) { return; }
    if (SuratJalan->isChecked()) {
        TfmPreview::preview(deliveryNote(rows, firm, DateEdit1->date()), this);
    } else {
        // The invoice shows VAT or not, according to what saleCarriesVat finds in the rows.
        TfmPreview::preview(invoice(rows, firm, KeteranganJT->text(), saleCarriesVat(rows)), this);
    }
}
