#pragma once
// "Packing List": the packing lines of one stored sale, added from the sale's own lines or from
// the item masters, changed and deleted through sp_jualpackinglist, and printed. What needs no
// widget is the window's PackingListSession.
#include "data/prints/PackingListSession.h"

#include <QDialog>

class DataGrid;
class DateEdit;
class NumEdit;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFrPackingListJual : public QDialog {
    Q_OBJECT
public:
    explicit TFrPackingListJual(const QString &noBukti, QWidget *parent = nullptr);

    // Shows the window modally for the sale `noBukti` (its full number).
    static void open(const QString &noBukti, QWidget *parent);

    DataGrid *wwDBGrid1;
    QPushButton *BtTambah;
    QPushButton *BtKoreksi;
    QPushButton *BtHapus;
    DateEdit *DateEdit1;
    QPushButton *BtCetak;

    QWidget *PanelInput;
    QLineEdit *Kodebrgjadi;
    QLabel *NamaBrg;
    QLineEdit *pack;
    NumEdit *qnt;
    NumEdit *isi;
    NumEdit *total;
    NumEdit *Harga;
    QPushButton *BtSimpan;
    QPushButton *BtTutup;
    QPushButton *BtBrowseNota;     // "Browse Dari Nota Jual"
    QGroupBox *GroupMaster;        // "Browse Dari Master Barang"
    QComboBox *JenisBrg;
    QPushButton *BtBrowse;

    void Tambah();
    void Koreksi();
    void Hapus();
    void Simpan();
    void Tutup();
    void BrowseNota();
    void BrowseMaster();
    void Cetak();
    bool panelShown() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void reread();
    void clearInputs();
    void showPanel(bool shown);
    bool send(const QString &choice, int urut, const QString &code, const QString &kind);
    QString current(const QString &field) const;
    void followTotal();
    bool previewKey(QKeyEvent *event);

    using Source = PackingListSession::Source;

    PackingListSession m_session;
    Source m_source = Source::None;
    QString m_saleKind;
    bool m_editing = false;
};
