#pragma once
// The one pick-list dialog of the program. The caller sets BrowsMode and the public fields,
// shows the dialog through execModal and, on OK, reads the chosen row of QuBrows by column name.
// The caller owns the dialog (it lives while the caller reads QuBrows); FrBrows points at the
// dialog that exists.
#include "platform/db/Query.h"

#include <QDate>
#include <QDialog>

class DataGrid;
struct LookupMode;
class QLabel;
class QLineEdit;
class QPushButton;

class TFrBrows : public QDialog {
    Q_OBJECT
public:
    explicit TFrBrows(QWidget *parent = nullptr);
    ~TFrBrows() override;

    // Set by the caller before showing.
    QString CariText;      // first search text
    QString CariField;     // column the search box filters; each mode sets it
    QString KodeGdg;       // warehouse of modes 200-211 with PerGudang
    QString JenisBrg;      // item kind of mode 502
    QString Param1;        // the query's document or partner parameter (modes 22, 38, 51, 52, 303, 304, 390)
    QString KodeRelasi;    // customer (670) or supplier (671)
    QString KodeBarang;    // item of modes 670 and 671
    QString JumlahData;    // number of rows of modes 670 and 671
    quint8 PilihTipe = 0;  // modes 200-203: 0 cash, 1 credit, other no filter
    quint8 PilihPPN = 0;   // modes 200-203: 0 with VAT, 1 without, other no filter
    bool PerGudang = false;
    QString StartField;    // the list starts on the row whose StartField is StartValue, when it is listed
    QVariant StartValue;
    QDate TglAwal;
    QDate TglAkhir;

    int LebarMaks = 0;     // widest the dialog may grow, in pixels; 0 until the first fitting

    Query QuBrows;
    DataGrid *GridBrows;
    QLineEdit *EditBrows;
    QLabel *Label1;
    QPushButton *OkBtn;
    QPushButton *BatalBtn;
    QPushButton *RefreshBtn;

    // Loads the list of BrowsMode and applies the search text; false (after telling the user)
    // when the mode has no list.
    bool LoadMode();
    bool isLoaded() const { return m_loaded; }

    // Every mode the dialog lists.
    static QList<int> modes();

protected:
    void showEvent(QShowEvent *event) override;

private:
    const LookupMode *findMode(int mode) const;
    void applyMode(const LookupMode &mode);
    void fitWidth();
    void EditBrowsChange(const QString &text);
    void GridTitleClick(int column, const QString &field);
    void RefreshClick();
    bool previewKey(QKeyEvent *event);
    QString columnLabel(int column) const;

    bool m_loaded = false;
    bool m_shown = false;
};

extern TFrBrows *FrBrows;
