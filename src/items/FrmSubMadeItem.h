#pragma once
// The input dialog of a made item (finished, assembly I, assembly II) with its bill of materials:
// the candidate items of the chosen component kind, the item's component lines, "--&>>" and
// "<&<--" between them, the line inspector, the bill's totals. Lines are written at once as the
// user's unsaved lines and saved with the item by "&Simpan"; every way of closing drops those
// still unsaved (BillSession). The three members are thin subclasses that pass their descriptor.
#include "data/items/BillOfMaterials.h"
#include "items/FrmItemList.h"
#include "platform/db/DbError.h"

class DataGrid;
class ItemGridDelegate;
class NumEdit;
class ItemTaxBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrSubMadeItem : public TfrItemDialog {
    Q_OBJECT
public:
    TfrSubMadeItem(const MadeDialogKind &kind, TFrItemList &list, QWidget *parent = nullptr);

    const MadeDialogKind &kind() const { return m_kind; }
    BillSession &bill() { return m_bill; }

    QLineEdit *KodeBrg;
    QLineEdit *NamaBrg;
    QComboBox *ComboBox1;          // "Pengelompokan Barang": the component kind of the candidates
    QLineEdit *CariBarang;
    DataGrid *wwDBGrid1;           // candidates
    DataGrid *wwDBGrid2;           // component lines
    QGroupBox *wwDataInspector2;   // the current line's prices and quantity
    NumEdit *InspectorHrgBeli;
    NumEdit *InspectorHrgJual;
    NumEdit *InspectorQnt;
    QLineEdit *Satuan;
    NumEdit *PBNumEdit1;           // total purchase price
    NumEdit *PBNumEdit2;           // total selling price
    QLineEdit *hargaavg;
    QLineEdit *tglavg;
    QLineEdit *bulanavg;
    QLineEdit *tahunavg;
    QCheckBox *CheckBox1;          // "Tidak Aktif"
    ItemTaxBox *Pajak;
    QPushButton *BitBtn3;          // Simpan
    QPushButton *BitBtn1;          // Batal
    QPushButton *SpeedButton1;     // --&>>
    QPushButton *SpeedButton2;     // <&<--
    QPushButton *SpeedButton3;     // Ambil Data

    void loadRow(const DataSet &row) override;

    void getBrowseBrg();           // the candidates of the chosen component kind
    void opendetail();             // the component lines and the totals
    void jumlah();                 // the totals
    void AddComponent();           // --&>>
    void RemoveComponent();        // <&<--
    void AmbilData();
    void Simpan();
    void Batal();
    void Clear();
    // Opens or closes the line inspector.
    void toggleInspector();

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool KodeBrgExit();
    void acceptCode(const QString &code);
    void setBillControls(bool enabled);
    void CariBarangChange(const QString &text);
    void candidateTitleClick(int column, const QString &field);
    void showInspectorLine();
    void postInspector();
    bool previewKey(QKeyEvent *event);
    MadeItemHeader header() const;
    void refreshList(const QString &code);
    int componentCodeColumn() const;
    // A failure of the bill's work at `step`, told and logged as every window does.
    void failed(const DbError &e, const char *step, DbError::Work work = DbError::Work::Change) const;

    const MadeDialogKind &m_kind;
    TFrItemList &m_list;
    BillSession m_bill;
    QString m_searchColumn;
    QString m_direction = QStringLiteral("ASC");
    ItemGridDelegate *m_componentDelegate;
    bool m_shown = false;
};
