#pragma once
// The input dialog of basic items: adds items (clearing itself after each save) or edits the
// list's current item (closing with OK). The code, group and sub-group are checked when the focus
// leaves them and again by "&Simpan"; a group or sub-group not found opens its lookup with the
// typed text. The list saves through its UpdateDataBrg.
#include "data/items/BasicItem.h"
#include "items/FrmItemList.h"

class NumEdit;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ItemTaxBox;
struct CodeField;

class TfrSubBarang : public TfrItemDialog {
    Q_OBJECT
public:
    explicit TfrSubBarang(TFrItemList &list, QWidget *parent = nullptr);

    QLineEdit *KodeBrg;
    QLineEdit *NamaBrg;
    QLineEdit *Kodegrp;
    QLabel *Label25;              // "[ group name ]"
    QLineEdit *KodeSubGrp;
    QLabel *Label26;              // "[ sub-group name ]"
    QLineEdit *ssat1;
    NumEdit *iisi1;
    NumEdit *hrg1;                // selling price
    NumEdit *hrgbeli1;
    QLineEdit *hargaavg;
    QLineEdit *tglavg;
    QLineEdit *bulanavg;
    QLineEdit *tahunavg;
    // Saved but not shown.
    QLineEdit *ssat2;
    QLineEdit *ssat3;
    NumEdit *iisi2;
    NumEdit *iisi3;
    NumEdit *hrgbeli2;
    NumEdit *hrgbeli3;
    NumEdit *hrg2;
    NumEdit *hrg3;
    NumEdit *QntMin;
    NumEdit *QntMax;
    NumEdit *DiskonToko;
    QLineEdit *Perkiraan;
    QCheckBox *CheckBox1;         // "Tidak Aktif"
    ItemTaxBox *Pajak;
    QPushButton *BitBtn1;         // Simpan
    QPushButton *BitBtn2;         // Batal
    QPushButton *SpeedButton1;    // Ambil Data

    BasicItem item() const;
    void loadRow(const DataSet &row) override;

    void Simpan();
    void AmbilData();
    void Clear();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setItem(const BasicItem &item);
    bool leftForButton() const;
    bool KodeBrgExit();
    bool KodegrpExit();
    bool KodeSubGrpExit();
    bool checkMaster(QLineEdit *field, QLabel *caption, const CodeField &code, const QString &nameColumn);
    void setCaption(QLabel *caption, const QString &name);

    TFrItemList &m_list;
};
