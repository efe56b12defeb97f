#pragma once
// The tax fields of an item in its input dialog: goods or service, the tax office's goods/services
// code and the luxury-goods flag (VAT on the full price). Saved with sp_BarangPajak after the item.
#include <QGroupBox>

class DataSet;
class QCheckBox;
class QComboBox;
class QLineEdit;

class ItemTaxBox : public QGroupBox {
    Q_OBJECT
public:
    explicit ItemTaxBox(QWidget *parent);

    QComboBox *JenisPajak;
    QLineEdit *KodePajak;
    QCheckBox *Mewah;

    void load(const DataSet &row);
    void clear();
    // Tells the clerk what is wrong and answers false; true when the fields may be saved.
    bool check();
    // Stores the fields on the item `code` of the kind named by its line text (KindInfo::jenisBrg);
    // false after telling the clerk when it could not.
    bool save(const QString &jenisBrg, const QString &code);
};
