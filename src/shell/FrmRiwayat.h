#pragma once
// "Riwayat Perubahan": the change history for supervisors and SA. The filter (a date range, the
// user, a document number, an item, a customer or supplier) lists the changes, latest first; the
// chosen change shows its columns before and after side by side. Cetak previews the list (print,
// PDF), CSV writes it for a spreadsheet. Only a list to read: the history is never changed here.
#include "data/ChangeHistoryList.h"
#include "platform/db/Query.h"
#include "platform/ui/MdiChild.h"

#include <QWidget>

class DataGrid;
class DateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace report { class Report; }

class TFrRiwayat : public QWidget, public LeavesOnLogout {
    Q_OBJECT
public:
    // The menu number of the window.
    static constexpr int Command = 44;
    // The window's next opening lists this document's changes, over every date (a document
    // window's key opens it so); empty for the usual opening on the current month.
    static QString nextDocument;

    explicit TFrRiwayat(QWidget *parent = nullptr);

    DateEdit *Dari;
    DateEdit *Sampai;
    QLineEdit *Pemakai;
    QLineEdit *NoBukti;
    QLineEdit *KodeBrg;
    QLineEdit *KodePartner;
    QPushButton *TampilBtn;
    QPushButton *CetakBtn;
    QPushButton *CsvBtn;
    QPushButton *KeluarBtn;
    DataGrid *wwDBGrid1;
    QTableWidget *Perubahan;   // Kolom, Sebelum, Sesudah of the chosen change
    Query QuRiwayat;

    ChangeHistoryList::Filter filter() const;
    // Lists the changes the filter fields name.
    void Tampil();
    report::Report listReport() const;

    void leaveForLogout() override {}

private:
    void showChange();
    void Print();
    bool previewKey(QKeyEvent *event);
};
