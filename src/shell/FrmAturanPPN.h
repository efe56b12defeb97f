#pragma once
// "Aturan PPN": the VAT rules by date. The list shows every rule; a chosen rule comes into the
// fields below it, "Simpan" stores the fields (as a change of the chosen rule, or as a new rule
// after "Baru"), "Hapus" removes the chosen rule.
#include <QDate>
#include <QDialog>

class DateEdit;
class NumEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

class TFrAturanPPN : public QDialog {
    Q_OBJECT
public:
    explicit TFrAturanPPN(QWidget *parent = nullptr);

    QTableWidget *Daftar;
    DateEdit *Mulai;
    NumEdit *Tarif;
    QSpinBox *Pembilang;
    QSpinBox *Penyebut;
    QLineEdit *Keterangan;
    QPushButton *BtBaru, *BtSimpan, *BtHapus, *BtKeluar;

private:
    void fill();
    void choose(int row);
    void startNew();
    void save();
    void removeChosen();

    QDate m_chosen;   // the rule in the fields; invalid for a new one
};
