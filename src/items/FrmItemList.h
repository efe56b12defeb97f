#pragma once
// The item list window of one item kind: the items in a list window (ListForm) with Tambah,
// Koreksi, Hapus, Refresh, Set Qnt (opening stock) and leave.
// The made kinds show under a row the grid of its bill of materials and can list their inactive
// items; the basic list filters by sub-group and prints. The four members are thin subclasses that
// pass their descriptor (ItemKinds.h).
#include "items/ItemKinds.h"
#include "platform/db/StoredProc.h"
#include "shell/ListForm.h"

#include <QDialog>
#include <memory>

class ComponentExpander;
class DataGrid;
class DataSet;
class QCheckBox;
class QComboBox;
class QPushButton;
struct BasicItem;
namespace report { class Report; }

// What an item list asks of its input dialog.
class TfrItemDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;
    // Koreksi: the list's current row into the dialog's fields.
    virtual void loadRow(const DataSet &row) = 0;
};

class TFrItemList : public ListForm {
    Q_OBJECT
public:
    TFrItemList(const ItemListKind &kind, QWidget *parent = nullptr);
    ~TFrItemList() override;

    const ItemListKind &kind() const { return m_kind; }

    Query QuComponents;            // the bill under an opened row (made kinds)
    Query QuSubGroup;              // the sub-group filter's list (basic items)
    StoredProc SpItem;             // sp_barang, or the made kind's procedure
    DataGrid *wwDBGrid2 = nullptr; // the component grid (made kinds)
    QCheckBox *CheckBox1;          // "Tidak Aktif"
    QComboBox *wwDBLookupCombo1;   // "Sub Group"
    QPushButton *SpeedButton1;     // Tambah
    QPushButton *SpeedButton2;     // Koreksi
    QPushButton *SpeedButton3;     // Hapus
    QPushButton *SpeedButton4;     // Print
    QPushButton *SpeedButton5;     // Refresh
    QPushButton *SpeedButton6;     // Set Qnt
    QPushButton *SpeedButton7;     // Keluar

    // The items with Aktif = flag (0 active, 1 "Tidak Aktif"); the flag the list shows now.
    void Tampil(int flag);
    int inactiveFlag() const;
    // The basic items' one save operation ('I', 'U' from the dialog; 'D' the row chosen for
    // deletion). Shows the failure message when the server refuses; re-reads the list. Answers
    // whether the server took it.
    bool UpdateDataBrg(QChar choice, const BasicItem &item);

    void Tambah() override;
    void Koreksi() override;
    void Hapus() override;
    void Print();
    void Refresh();
    void SetQnt();

    // The bill of materials under a row of the list (made kinds).
    ComponentExpander *expander() const { return m_expander; }

    // The printed list of basic items, on the rows the grid shows.
    report::Report listReport() const;

    static KindState &kindState(ItemKind id);

protected:
    void firstShown() override;
    bool previewKey(QKeyEvent *event) override;
    bool navigate(QKeyEvent *event) override;

private:
    bool confirmNotEmpty();
    std::unique_ptr<TfrItemDialog> createDialog();
    void loadComponents(int row);
    void filterSubGroup(int index);
    void deleteMadeItem(const QString &code);
    QString currentCode() const;

    const ItemListKind &m_kind;
    ComponentExpander *m_expander = nullptr;
    QString m_firmLine;
};
