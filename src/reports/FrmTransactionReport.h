#pragma once
// The transaction report window: a period, an ordering with its from-to range and Preview, which
// runs the member's procedure and shows the ordering's layout. Enter in a range field checks the
// typed document number or code and opens the lookup when it is empty or not found. The twelve
// members are thin subclasses that pass their descriptor (TransactionReportKinds.h).
#include "platform/db/StoredProc.h"
#include "platform/report/Report.h"
#include "platform/report/RowSet.h"
#include "reports/TransactionReportKinds.h"

#include <QDialog>
#include <map>

class DateEdit;
class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

class TFrTransactionReport : public QDialog {
    Q_OBJECT
public:
    TFrTransactionReport(const TransactionReportKind &kind, QWidget *parent = nullptr);

    const TransactionReportKind &kind() const { return m_kind; }

    DateEdit *Awal;
    DateEdit *Akhir;
    QTabWidget *GrpUrutan;
    // The range fields of the pages the member has; null for a page it lacks.
    QLineEdit *NoAwal = nullptr;
    QLineEdit *NoAkhir = nullptr;
    QLineEdit *KodeBrgAwal = nullptr;
    QLineEdit *KodeBrgAkhir = nullptr;
    QLineEdit *KodeSuppAwal = nullptr;
    QLineEdit *KodeSuppAkhir = nullptr;
    QLineEdit *Kontroller1 = nullptr;
    QLineEdit *Kontroller2 = nullptr;
    QGroupBox *GrpTampil = nullptr;   // sales orders: "Outstanding", "Sudah terproses", "Semua"
    QPushButton *BtPreview;
    StoredProc Proc_LapBeli;          // the member's procedure; a parameter not set keeps its value

    // The ordering of the current page (ReportOrdering).
    int currentOrdering() const;
    // Runs the procedure with the window's criteria and answers the current ordering's report on
    // `rows`, which receives the procedure's lines (the report reads them).
    report::Report buildReport(report::RowSet &rows);
    void BtPreviewClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct RangeFields {
        QLineEdit *from = nullptr;
        QLineEdit *to = nullptr;
    };
    QWidget *buildPage(const OrderingPage &page);
    QLineEdit *rangeEdit(const QString &name);
    RangeFields rangeOf(int ordering) const;
    bool previewKey(QKeyEvent *event);
    void GrpUrutanChange(int index);
    // Enter in a range field: accepted, the focus moves to `next`; otherwise the lookup.
    void checkNumber(QLineEdit *field, QWidget *next);
    void checkCode(QLineEdit *field, QWidget *next, const CodeField &code);
    void setParams(int ordering);
    QString statusText() const;

    const TransactionReportKind &m_kind;
    std::map<int, RangeFields> m_ranges;   // by ordering
    QButtonGroup *m_status = nullptr;
};
