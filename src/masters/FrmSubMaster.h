#pragma once
// The input dialog of a master list: adds rows (staying open and clearing itself after each save)
// or edits the list's current row (closing with OK). The code is checked when the focus leaves
// it; "&Ambil Data" copies the details of an existing row through the lookup dialog.
#include "masters/MasterKinds.h"

#include <QDialog>

class DataSet;
class NumEdit;
class QLabel;
class QLineEdit;
class QFormLayout;
class QPushButton;
class TFrMasterList;

class TFrSubMaster : public QDialog {
    Q_OBJECT
public:
    TFrSubMaster(TFrMasterList &list, QWidget *parent = nullptr);

    // The fields; those a member does not have are null.
    QLineEdit *KodeSupp = nullptr;   // the code field (KodeGrp in the group dialogs)
    QLineEdit *NamaSupp = nullptr;   // the name field (NamaGrp in the group dialogs)
    QLineEdit *Alamat = nullptr;
    QLineEdit *kota = nullptr;
    QLineEdit *telpon = nullptr;
    QLineEdit *Fax = nullptr;
    NumEdit *JatuhTempo = nullptr;
    NumEdit *Plafond = nullptr;
    QLineEdit *npwp = nullptr;
    NumEdit *Toleransi = nullptr;
    QLabel *Judul;
    QPushButton *BitBtn1;            // Simpan
    QPushButton *BitBtn2;            // Batal
    QPushButton *SpeedButton1;       // Ambil Data

    // A field by meaning, as text or number (Decimal for money, int for days). A member's dialog
    // class may add fields of its own.
    virtual QVariant value(SubField field) const;
    virtual void setValue(SubField field, const QVariant &value);
    // The current row's columns into their fields.
    void copyFrom(const DataSet &row, const QList<FieldCopy> &copies);

    virtual void Simpan();
    void AmbilData();
    // Empties every text field and sets every number to 0.
    virtual void Clear();

protected:
    void showEvent(QShowEvent *event) override;
    QFormLayout *form() const { return m_form; }

private:
    QLineEdit *addText(const QString &objectName, const QString &label, int maxLength);
    NumEdit *addNumber(const QString &objectName, const QString &label, int decimals);
    void KodeSuppExit();

    TFrMasterList &m_list;
    const SubMasterKind &m_kind;
    QFormLayout *m_form;
};
