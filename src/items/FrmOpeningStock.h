#pragma once
// The opening stock of one item, per warehouse: the item's January rows of the working year, one
// of which "&Ubah Stock " takes to change its opening quantity and "&Simpan" stores. The four
// members (basic, finished, assembly I and II) are thin subclasses that pass their descriptor.
#include "data/items/OpeningStockEntry.h"
#include "items/ItemKinds.h"

#include <QDialog>

class DataGrid;
class NumEdit;
class QLineEdit;
class QPushButton;

class TFrOpeningStock : public QDialog {
    Q_OBJECT
public:
    TFrOpeningStock(const OpeningStockKind &kind, const QString &code, QWidget *parent = nullptr);

    const OpeningStockKind &kind() const { return m_kind; }

    OpeningStockEntry Entry;      // the rows (Entry.Rows) and the row being changed
    DataGrid *wwDBGrid1;
    QPushButton *SpeedButton1;    // "&Ubah Stock "
    NumEdit *QntAwl;
    NumEdit *HrgAwl;              // the opening unit price, hidden
    QLineEdit *KodeGdg;           // hidden
    QPushButton *Button1;         // "&Simpan"

    void View();
    void AmbilData();             // "&Ubah Stock "
    void Simpan();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool previewKey(QKeyEvent *event);
    void setEditing(bool editing);

    const OpeningStockKind &m_kind;
};
