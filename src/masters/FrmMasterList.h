#pragma once
// The master list window: every row of one master table in a grid that filters as the user types
// and sorts by a title click, with Tambah, Koreksi, Hapus, print and leave. Every change goes
// through the member's procedure (UpdateDataGudang). The five members are thin subclasses that
// pass their descriptor (MasterKinds.h).
#include "masters/MasterKinds.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QWidget>
#include <memory>

class DataGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class TFrSubMaster;
namespace report { class Report; }

class TFrMasterList : public QWidget {
    Q_OBJECT
public:
    TFrMasterList(const MasterKind &kind, QWidget *parent = nullptr);
    ~TFrMasterList() override;

    const MasterKind &kind() const { return m_kind; }

    // The list query (QuSupplier or QuGroup), the procedure component and the controls.
    Query QuList;
    StoredProc SpList;
    QLabel *Heading;
    QLabel *Label3;
    QLineEdit *Cari;
    DataGrid *wwDBGrid1;
    QPushButton *SpeedButton1;   // Tambah
    QPushButton *SpeedButton2;   // Koreksi
    QPushButton *SpeedButton3;   // Hapus
    QPushButton *SpeedButton4;   // Print / Cetak
    QPushButton *SpeedButton5;   // Keluar

    int EntryMode = 1;           // 1 while the dialog adds, 0 while it edits
    QString SavedCode;           // written by the dialog after an edit

    // The one save operation: 'I' and 'U' read the open dialog's fields, 'D' deletes the row
    // chosen for deletion. Shows the failure message when the server refuses; re-reads the list.
    void UpdateDataGudang(QChar choice);
    // Moves the list to the first row whose code begins with `code` (case-insensitive).
    void LocateCode(const QString &code);

    void Tambah();
    void Koreksi();
    void Hapus();
    void Print();
    void UpdateFooter();

    // The list report on the rows the grid shows; the firm line is filled per the member.
    report::Report listReport() const;

    // Shared by all windows of a kind: the search column, the direction of the next title click
    // ("ASC"/"DESC") and the code of the row chosen for deletion.
    struct KindState {
        QString searchColumn;
        QString direction = QStringLiteral("ASC");
        QString deleteCode;
    };
    static KindState &kindState(MasterId id);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void openList();
    void CariChange(const QString &text);
    void TitleClick(int column, const QString &field);
    bool previewKey(QKeyEvent *event);
    void setSearchLabel(int column);
    int columnOf(const QString &field) const;
    std::unique_ptr<TFrSubMaster> createDialog(const QString &caption, bool codeEnabled);
    int codePosition() const;
    void setSaveParams();
    void refreshList();

    const MasterKind &m_kind;
    TFrSubMaster *m_dialog = nullptr;
    QString m_firmLine;
    bool m_shown = false;
};
