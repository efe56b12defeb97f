#pragma once
// "Informasi Barang": the stock of one month per item kind in a grid with totals in its footer,
// the non-zero filter, search as the user types, sort by a title click, the check mark flipped
// by a click in its column, and the printed list with or without prices.
#include "data/reports/StockInquiry.h"

#include <QWidget>

class DataGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TFrInfo : public QWidget {
    Q_OBJECT
public:
    explicit TFrInfo(QWidget *parent = nullptr);

    QSpinBox *NumBulan;
    QSpinBox *NumTahun;
    QPushButton *BitBtn1;        // Tampilkan Data
    QComboBox *ComboBox1;        // Tipe
    QLineEdit *Cari;
    QCheckBox *CheckBox2;        // only closing quantities not zero
    QCheckBox *CheckBox3;        // print without prices
    QPushButton *SpeedButton1;   // Refresh
    QPushButton *SpeedButton2;   // Cetak
    QLabel *Animate1;            // shown while Refresh reads
    DataGrid *wwDBGrid1;         // basic items
    DataGrid *wwDBGrid3;         // assembly-I items
    DataGrid *wwDBGrid2;         // finished items

    reports::StockInquiry &inquiry() { return m_inquiry; }
    int currentKind() const { return m_kind; }
    DataGrid *currentGrid() const;
    QString searchColumn() const { return m_searchColumn; }

    // Reads the current kind of the month and year typed, shows its grid with the non-zero
    // choice applied and its footers.
    void LihatData();
    // The printed list of the current kind, in the grid's order and under its filter.
    report::Report printedList();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DataGrid *buildGrid(int nosat, const char *name);
    void ShowData();
    void CheckBox2Click();
    void UpdateFooter();
    void CariChange(const QString &text);
    void TitleClick(int column, const QString &field);
    void FlipMark();
    void Refresh();
    void Print();
    bool previewKey(QKeyEvent *event);

    reports::StockInquiry m_inquiry;
    int m_kind = 1;
    QString m_searchColumn;
    bool m_shown = false;
};
