/*
 * Builds a small fixed-size dialog with one combo of six sort orders and a Preview button; the
 * caller reads UrutField after the dialog closes with OK. BtPreviewClick uses the combo index
 * directly as an index into FieldNames, so the combo items and the first six names must stay in
 * the same order. Centring happens on each show.
 */
#include "shell/FrmPrintDialog.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyNav.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Pairs by position with the combo items: index 0 Kode Barang gives KodeBrg, index 5 Harga Jual
// gives hrgjual_1.
const QStringList TFrPrintDialog::FieldNames{
    QStringLiteral("KodeBrg"), QStringLiteral("namaBrg"), QStringLiteral("namagrp"), QStringLiteral("namasubgrp"),
    QStringLiteral("hrgbeli_1"), QStringLiteral("hrgjual_1"), QStringLiteral("sat_1"), QStringLiteral("isi1")};

TFrPrintDialog::TFrPrintDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Print"));
    setFixedSize(327, 119);

    Label1 = new QLabel(QStringLiteral("Urutkan Berdasarkan"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->addItems({QStringLiteral("Kode Barang"), QStringLiteral("Nama Barang"), QStringLiteral("Group"),
                         QStringLiteral("Sub Group"), QStringLiteral("Harga Beli"), QStringLiteral("Harga Jual")});
    ComboBox1->setCurrentIndex(0);
    Label1->setBuddy(ComboBox1);
    BtPreview = new QPushButton(QStringLiteral("&Preview"), this);
    BtPreview->setAutoDefault(false);
    connect(BtPreview, &QPushButton::clicked, this, &TFrPrintDialog::BtPreviewClick);

    auto *choice = new QHBoxLayout;
    choice->addWidget(Label1);
    choice->addWidget(ComboBox1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtPreview);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addStretch();
    layout->addLayout(buttons);

    setTabOrder(ComboBox1, BtPreview);
    ComboBox1->setFocus();
    KeyNav::install(this);
}

// Centred after the base show, when the fixed size is already in place.
void TFrPrintDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centerOnScreen(*this);
}

void TFrPrintDialog::BtPreviewClick()
{
    // QList::value returns an empty string for an index outside the list, such as -1 when the
    // combo has no current item.
    UrutField = FieldNames.value(ComboBox1->currentIndex());
    accept();
}
