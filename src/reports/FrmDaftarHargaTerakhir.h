#pragma once
// "Daftar Harga Terakhir": the last prices of basic items per supplier or of finished items per
// customer over a period and a partner range. The partners fill a grid whose rows open into the
// partner's price lines; the printed list gives each partner a page of its own.
#include "platform/db/StoredProc.h"
#include "platform/report/Report.h"
#include "platform/report/RowSet.h"

#include <QWidget>

class DataGrid;
class DateEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTreeView;

class TFrDaftarHargaTerakhir : public QWidget {
    Q_OBJECT
public:
    explicit TFrDaftarHargaTerakhir(QWidget *parent = nullptr);

    QComboBox *ComboBox1;        // Tipe: 0 basic items (suppliers), 1 finished items (customers)
    DateEdit *DateEdit1;
    DateEdit *DateEdit2;
    QWidget *Panel2;             // supplier range
    QLineEdit *Customer1;        // "Mulai Supplier"
    QLineEdit *Customer2;        // "Sampai Supplier"
    QLabel *NamaCustomer1;
    QLabel *NamaCustomer2;
    QWidget *Panel3;             // customer range
    QLineEdit *Supplier1;        // "Mulai Customer"
    QLineEdit *Supplier2;        // "Sampai Customer"
    QLabel *NamaSupplier1;
    QLabel *NamaSupplier2;
    QPushButton *BitBtn1;        // Tampil Data
    QPushButton *SpeedButton2;   // Cetak
    QLabel *Animate1;
    QTreeView *wwDBGrid1;        // the partners; a row opens into its price lines
    DataGrid *wwDBGrid2 = nullptr;   // the price lines of the opened partner
    StoredProc Sp_info;          // price lines
    StoredProc sp_expand;        // partners
    StoredProc sp_report;

    QStandardItemModel *partners() const { return m_partners; }
    // Opens the partner row `row` (closing any other) into the partner's price lines.
    void openPartner(int row);
    void BitBtn1Click();
    // The printed list as "&Cetak" shows it.
    report::Report printedList();

private:
    QLineEdit *codeEdit(const QString &name);
    QLabel *nameLabel(const QString &name);
    bool basicItems() const;
    void setParams(StoredProc &sp, int urutan);
    void ComboBox1Change();
    void partnerLeft(QLineEdit *field, QLabel *name, bool supplier);
    void Print();
    bool previewKey(QKeyEvent *event);

    QStandardItemModel *m_partners;
    report::RowSet m_lines;         // what the opened partner's grid shows
    report::RowSet m_printed;       // what the printed list reads
    int m_openRow = -1;
};
