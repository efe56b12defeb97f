#pragma once
// The tax-invoice window ("Informasi Barang"): the working month's sales that carry a tax-invoice
// number, searched and sorted by any column; prints the chosen sale's tax invoice and opens the
// tax settings. Writes the month's VAT sales (or the chosen rows) as the tax office's import file
// after a check list, and keeps the numbers the tax office gives them, typed or read from its list.
#include "platform/db/Query.h"

#include <QWidget>

class DataGrid;
class DateEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFrCetakPPN : public QWidget {
    Q_OBJECT
public:
    explicit TFrCetakPPN(QWidget *parent = nullptr);

    DataGrid *wwDBGrid1;
    QLineEdit *Cari;
    QLabel *LabelCari;
    QPushButton *BtRefresh;
    QPushButton *BtCetak;
    QPushButton *BtSetting;
    DateEdit *tglfaktur;
    QComboBox *BentukCetak;        // the pre-printed form or plain paper
    QPushButton *BtCoretax;        // "Ekspor Coretax (XML)"
    QCheckBox *HanyaDipilih;       // export only the rows chosen in the grid
    QPushButton *BtNoFaktur;       // the tax office's number of the current sale
    QPushButton *BtImpor;          // the tax office's numbers from its list (CSV)
    Query QuList;

    void Refresh();
    void Cetak();
    void Setting();
    void EksporCoretax();
    void IsiNoFaktur();
    void ImporNoFaktur();
    QString searchField() const { return m_searchField; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CariChange(const QString &text);
    void GridTitleClick(int column, const QString &field);
    bool previewKey(QKeyEvent *event);
    QSet<QString> chosenNumbers() const;
    QString currentNumber() const;

    QString m_searchField = QStringLiteral("kodecust");
    bool m_shown = false;
};
