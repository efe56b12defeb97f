#pragma once
// The transaction document form: one window design for every stock document (purchases, sales
// orders, sales, returns, production, corrections). A member is a DocumentKind; the named classes
// (TFrBeli, TFrSO, ...) only pass theirs. The window keeps layout, keys and focus and leaves
// numbering, header, lines and totals to its DocumentSession.
#include "data/documents/DocumentSession.h"
#include "data/documents/DocumentSources.h"
#include "platform/ui/MdiChild.h"

#include <QTime>
#include <QWidget>
#include <memory>

class DataGrid;
class DateEdit;
class NumEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QKeyEvent;

class TFrDocument : public QWidget, public LeavesOnLogout {
    Q_OBJECT
public:
    explicit TFrDocument(const DocumentKind &kind, QWidget *parent = nullptr);
    ~TFrDocument() override;

    DocumentSession &session() { return *m_session; }

    // Header panel
    QWidget *Panel1;
    QLineEdit *NOBUKTI;
    QLabel *Bukti;
    QPushButton *SpeedButton2;   // pick a stored document
    DateEdit *TANGGAL;
    QLineEdit *KodeCust;         // the partner: customer or supplier
    QLabel *LnamaSupp;
    QLabel *LAlamatSupp;
    QLineEdit *NoLink;           // returns: the returned document (NoJual / NoBeli)
    QLineEdit *NoFaktur;
    QLineEdit *NoSO;             // sales: the order the sale delivers, "-" for none
    QLineEdit *KodeController;
    QLabel *LKodeController;
    QCheckBox *CheckBox1;        // "No. Surat Jalan"
    QLineEdit *NoSJLN;
    QLineEdit *TIPE;             // [T]unai / [K]redit
    NumEdit *Hari;
    NumEdit *sisaplafond;
    QLineEdit *Keterangan;
    QLineEdit *PPn;
    // Line panel
    QWidget *Panel3;
    QComboBox *JenisBrg;
    QLineEdit *KodeBrg;
    QLabel *NamaBrg;
    QLabel *NamaSat;
    NumEdit *Qnt;
    NumEdit *qntcr;              // corrections: the quantity out
    NumEdit *Harga;
    QLabel *RxLabel2;            // the proposed price
    QPushButton *BitBtn1;        // &Simpan
    QPushButton *SpeedButton1;   // &Tutup
    QPushButton *SpeedButton3;   // &Cek Harga Terakhir
    QSpinBox *SpinEdit1;         // how many last prices
    // Grid panel
    QWidget *Panel2;
    DataGrid *wwDBGrid1;
    NumEdit *Dpp;
    NumEdit *Pajak;
    NumEdit *GrandTotal;
    QPushButton *TambahBtn;
    QPushButton *KoreksiBtn;
    QPushButton *HapusBtn;
    QPushButton *Cetak;
    QPushButton *AtasBtn;
    QPushButton *BawahBtn;
    QPushButton *SpeedButton4;   // &Packing List

    // The header as the fields hold it.
    DocumentHeader headerFields() const;

    // A document taken up (its number held) is unfinished work; leaving it finishes it as Escape
    // in the grid does.
    QString unfinishedWork() const override;
    void leaveForLogout() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    enum class LineMode { Add, Edit };

    void buildHeaderPanel();
    void buildLinePanel();
    void buildGridPanel();
    void applyKind();
    void wireChecks();
    bool previewKey(QKeyEvent *event);
    void showHistory();
    bool gridKey(QKeyEvent *event);

    // Steps of the form.
    void propose();                 // A
    void takeNumber();              // B
    void showHeader(const DocumentHeader &h);
    bool confirmHeader();           // C
    void leaveDate();
    void leavePartner();
    void leaveController();
    bool checkPpn();
    void leaveOrder();
    void copyOrder(const OrderChoice &order);
    bool leaveTipe();
    void checkDeliveryNote(bool checked);
    void showDeliveryNote(bool checked);
    void leaveLink();
    void takeLinked(const LinkedDocument &doc);
    std::optional<QString> pickLinkNumber(QLineEdit *field, int mode, const QString &noneMessage);
    bool linked() const;
    void addLine();                 // D
    void leaveItem();
    std::optional<SourceLine> pickSourceLine(const QString &typed);
    void chooseItem(const ItemChoice &item);
    void chooseSourceLine(const SourceLine &line);
    void notePriceChange();
    void saveLine();                // E
    void escapeLine();              // E6
    void closeLinePanel();          // E7
    void clearLinePanel();
    void editLine();                // F
    void deleteLine();              // G
    void showLines();               // H
    void showTotals();
    void finishDocument();          // I
    void abandonDocument();         // J
    void pickDocument();            // O
    void print();                   // the member's sheet
    void printSale();               // "&Cetak" of a sale
    void printPackingList();        // "&Packing List" of a sale
    QWidget *firstLineField() const;
    void showLastPrices();
    void enableLastPrices();
    void enterGrid();
    void refreshAll();
    void moveFocus(QWidget *w);
    ItemKind currentKind() const;
    bool isHeaderField(const QWidget *w) const;
    bool isLineField(const QWidget *w) const;

    const DocumentKind &m_kind;
    std::unique_ptr<DocumentSession> m_session;
    DocumentHeader m_header;        // what the fields do not show (warehouse, currency, ...)
    QTime m_tanggalTime;            // the document date's time of day
    LineMode m_lineMode = LineMode::Add;
    int m_editUrut = 0;
    QString m_lineUnit;
    Decimal m_isi = Decimal(1);
    int m_noSat = 1;
    Decimal m_discP, m_discRp;
    QString m_priceChanged;
    Decimal m_proposedPrice;
    bool m_shown = false;
    bool m_leaving = false;         // closing for another user: no document stays open
    QList<QWidget *> m_headerFields;
    QList<QWidget *> m_lineFields;
    QList<QWidget *> m_lastPriceTools;
};

// The members by their names.
class TFrBeli : public TFrDocument {
public:
    explicit TFrBeli(QWidget *parent = nullptr) : TFrDocument(purchaseKind(), parent) {}
};

class TFrSO : public TFrDocument {
public:
    explicit TFrSO(QWidget *parent = nullptr) : TFrDocument(salesOrderKind(), parent) {}
};

class TFrJual : public TFrDocument {
public:
    explicit TFrJual(QWidget *parent = nullptr) : TFrDocument(salesKind(), parent) {}
};

class TFrRJual : public TFrDocument {
public:
    explicit TFrRJual(QWidget *parent = nullptr) : TFrDocument(salesReturnKind(), parent) {}
};

class TFrRBeli : public TFrDocument {
public:
    explicit TFrRBeli(QWidget *parent = nullptr) : TFrDocument(purchaseReturnKind(), parent) {}
};

// The document windows of the main menu, by their members' command numbers.
void registerDocumentWindows();
