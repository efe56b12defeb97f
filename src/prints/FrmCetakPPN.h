#pragma once
// The tax-invoice window ("Informasi Barang"): the working month's sales that carry a tax-invoice
// number, searched and sorted by any column; prints the chosen sale's tax invoice and opens the
// tax settings.
#include "platform/db/Query.h"

#include <QWidget>

class DataGrid;
class DateEdit;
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
    Query QuList;

    void Refresh();
    void Cetak();
    void Setting();
    QString searchField() const { return m_searchField; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CariChange(const QString &text);
    void GridTitleClick(int column, const QString &field);
    bool previewKey(QKeyEvent *event);

    QString m_searchField = QStringLiteral("kodecust");
    bool m_shown = false;
};
