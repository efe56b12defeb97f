#pragma once
// "Jatuh Tempo Pembayaran / Saldo Piutang Customer": every customer with an open balance up to a
// day, on demand the customer's open credit sales with their due days; a customer's payment
// (TFrSubJatuhTempoCust), the undo of the customer's latest payment, and the printed due-date list.
#include "platform/db/StoredProc.h"
#include "platform/report/RowSet.h"

#include <QWidget>

class DataGrid;
class DataSet;
class DateEdit;
class QPushButton;
class QToolButton;

class TFrJatuhTempoCust : public QWidget {
    Q_OBJECT
public:
    explicit TFrJatuhTempoCust(QWidget *parent = nullptr);
    ~TFrJatuhTempoCust() override;

    DateEdit *Tanggal;
    QPushButton *BtRefresh;
    QPushButton *BtCetak;
    DataGrid *wwDBGrid2;            // customers
    QToolButton *BtExpand;          // shows and hides the sale grid
    DataGrid *wwDBGrid1;            // the current customer's open sales
    QPushButton *BtBayar;
    QPushButton *BtBatalBayar;
    QPushButton *BtSelesai;

    StoredProc sp_selectjatuhtempo; // the customers of wwDBGrid2
    StoredProc sp_UndoJatuhTempo;
    report::RowSet QuJual;          // every open credit sale up to Tanggal
    report::RowSet QuJualCust;      // the current customer's, shown by wwDBGrid1

    void Refresh();
    void Bayar();
    void BatalBayar();
    void Cetak();
    void setSalesShown(bool shown);

    // The customer wwDBGrid2 stands on; empty when the list is empty.
    QString currentCustomer() const;
    // Puts wwDBGrid2 on the customer `kodeCust` when it is listed.
    void locateCustomer(const QString &kodeCust);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showCustomerSales();
    static void showTotals(DataGrid &grid, const DataSet &rows);
    QString customerToUndo();
    bool previewKey(QKeyEvent *event);

    bool m_shown = false;
};
