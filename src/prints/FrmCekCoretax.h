#pragma once
// The check list before the tax office's import file is written: per sale what is missing or
// wrong, and where the lines' VAT differs from the VAT stored on the sale. "&Tulis XML" stays off
// while a sale has a problem; the clerk fixes it (customer, item, unit codes) or leaves the sales
// with problems out.
#include "data/prints/CoretaxExport.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

class TFrCekCoretax : public QDialog {
    Q_OBJECT
public:
    TFrCekCoretax(const Coretax::Seller &seller, QList<Coretax::Invoice> invoices, QWidget *parent = nullptr);

    QLabel *Ringkasan;
    QTableWidget *Daftar;
    QPushButton *BtKeluarkan;   // leaves the sales with problems out
    QPushButton *BtTulis;
    QPushButton *BtBatal;

    const QList<Coretax::Invoice> &invoices() const { return m_invoices; }
    int problemCount() const;

    void Keluarkan();

private:
    void fill();

    Coretax::Seller m_seller;
    QList<Coretax::Invoice> m_invoices;
};
