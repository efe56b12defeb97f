#pragma once
// The input dialog of the customers list, with the buyer's tax identity for tax invoices: its
// kind and number (an NPWP or NIK of 16 digits; an old 15-digit NPWP gets its leading 0), TKU,
// e-mail, country and the transaction code its sales take, with the codes 07 and 08 need. What is
// wrong is said before anything is saved.
#include "data/procedures/TaxIdentity.h"
#include "masters/FrmSubMaster.h"

class QComboBox;

class TFrSubCustomer : public TFrSubMaster {
    Q_OBJECT
public:
    explicit TFrSubCustomer(TFrMasterList &list, QWidget *parent = nullptr);

    QComboBox *JenisID;
    QLineEdit *NoID;
    QLineEdit *TKU;
    QLineEdit *Email;
    QLineEdit *KodeNegara;
    QComboBox *KodeTransaksi;
    QLineEdit *InfoTambahan;
    QLineEdit *KodeFasilitas;

    QVariant value(SubField field) const override;
    void setValue(SubField field, const QVariant &value) override;
    void Clear() override;
    void Simpan() override;

    TaxIdentity::Buyer buyer() const;

private:
    QLineEdit *taxText(SubField field) const;
    void showFacilityCodes();
};
