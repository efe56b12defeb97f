#pragma once
// The master list window: every row of one master table in a list window (ListForm) with
// Tambah, Koreksi, Hapus, print and leave. Every change goes through the member's procedure
// (UpdateDataGudang). The five members are thin subclasses that pass their descriptor
// (MasterKinds.h).
#include "masters/MasterKinds.h"
#include "platform/db/StoredProc.h"
#include "shell/ListForm.h"

#include <memory>

class QPushButton;
class TFrSubMaster;
namespace report { class Report; }

class TFrMasterList : public ListForm {
    Q_OBJECT
public:
    TFrMasterList(const MasterKind &kind, QWidget *parent = nullptr);
    ~TFrMasterList() override;

    const MasterKind &kind() const { return m_kind; }

    // The procedure component and the buttons; the list query is QuList (QuSupplier or QuGroup).
    StoredProc SpList;
    QPushButton *SpeedButton1;   // Tambah
    QPushButton *SpeedButton2;   // Koreksi
    QPushButton *SpeedButton3;   // Hapus
    QPushButton *SpeedButton4;   // Print / Cetak
    QPushButton *SpeedButton5;   // Keluar

    // The one save operation: 'I' and 'U' read the open dialog's fields, 'D' deletes the row
    // chosen for deletion. Shows the failure message when the server refuses; re-reads the list.
    void UpdateDataGudang(QChar choice);

    void Tambah() override;
    void Koreksi() override;
    void Hapus() override;
    void Print();

    // The list report on the rows the grid shows; the firm line is filled per the member.
    report::Report listReport() const;

    static KindState &kindState(MasterId id);

protected:
    void firstShown() override;

private:
    std::unique_ptr<TFrSubMaster> createDialog(const QString &caption, bool codeEnabled);
    void openDialog(TFrSubMaster &dialog);
    int codePosition() const;
    void setSaveParams();

    const MasterKind &m_kind;
    TFrSubMaster *m_dialog = nullptr;
    QString m_firmLine;
};
