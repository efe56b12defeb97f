/*
 * Builds one report dialog from a TransactionReportKind descriptor: a period, one tab per ordering
 * page with a from/to pair of code fields, a status choice for sales orders, and a Preview button.
 * The constructor records each page's fields in m_ranges, and every later step looks them up there
 * through rangeOf. Enter in a range field goes to previewKey, which checks the typed number or
 * code with checkNumber or checkCode and moves focus only when a value is accepted. Preview closes
 * the stored procedure, sets its parameters from the current tab, reopens it, collects the rows
 * and hands the built layout to the preview window.
 */
#include "reports/FrmTransactionReport.h"

#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/MyProcedure.h"
#include "data/reports/ReportRows.h"
#include "lookup/FrmBrows.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyNav.h"
#include "platform/ui/UpperCase.h"
#include "shell/ReportFirm.h"
#include "shell/frmPreview.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The type, VAT and warehouse choices the window hands to the document lookup stay at
// "Gabungan" (all documents): the window never shows them.
constexpr quint8 Gabungan = 2;

} // namespace

// Proc_LapBeli is given the member's procedure signature. m_kind refers into the static descriptor
// table, so the reference stays valid for the window's whole life.
TFrTransactionReport::TFrTransactionReport(const TransactionReportKind &kind, QWidget *parent)
    : QDialog(parent), Proc_LapBeli(DM->MyStock, transactionReportSignature(kind.member)), m_kind(kind)
{
    setWindowTitle(kind.caption);

    auto *periode = new QGroupBox(QStringLiteral(" Periode "), this);
    Awal = new DateEdit(periode);
    Awal->setObjectName(QStringLiteral("Awal"));
    Akhir = new DateEdit(periode);
    Akhir->setObjectName(QStringLiteral("Akhir"));
    auto *dates = new QHBoxLayout(periode);
    dates->addWidget(new QLabel(QStringLiteral("Awal"), periode));
    dates->addWidget(Awal);
    dates->addWidget(new QLabel(QStringLiteral("Akhir"), periode));
    dates->addWidget(Akhir);

    GrpUrutan = new QTabWidget(this);
    GrpUrutan->setObjectName(QStringLiteral("GrpUrutan"));
    // buildPage must run for every page before the lambda below, because the lambda reads the
    // m_ranges entries that buildPage creates.
    for (const OrderingPage &page : kind.pages) { GrpUrutan->addTab(buildPage(page), page.caption); }
    const auto name = [this](int ordering, QLineEdit *&from, QLineEdit *&to) {
        from = rangeOf(ordering).from;
        to = rangeOf(ordering).to;
    };
    // The named pointers stay null when the member has no such page. For example, purchases have
    // no Controller page, so Kontroller1 and Kontroller2 stay null.
    name(ReportOrdering::NoBukti, NoAwal, NoAkhir);
    name(ReportOrdering::Barang, KodeBrgAwal, KodeBrgAkhir);
    name(ReportOrdering::Partner, KodeSuppAwal, KodeSuppAkhir);
    name(ReportOrdering::Controller, Kontroller1, Kontroller2);
    connect(GrpUrutan, &QTabWidget::currentChanged, this, &TFrTransactionReport::GrpUrutanChange);

    BtPreview = new QPushButton(QStringLiteral("&Preview"), this);
    BtPreview->setObjectName(QStringLiteral("BtPreview"));
    // Without auto-default, Enter in a range field is not taken as a Preview click. It reaches
    // previewKey instead.
    BtPreview->setAutoDefault(false);
    connect(BtPreview, &QPushButton::clicked, this, &TFrTransactionReport::BtPreviewClick);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(periode);
    layout->addWidget(GrpUrutan);
    if (kind.statusChoice) {
        GrpTampil = new QGroupBox(QStringLiteral("Tampil"), this);
        GrpTampil->setObjectName(QStringLiteral("GrpTampil"));
        // Button ids are the list positions 0 to 2. setParams sends the checked id as the status
        // parameter.
        m_status = new QButtonGroup(GrpTampil);
        auto *choices = new QHBoxLayout(GrpTampil);
        const QStringList items{"Outstanding", "Sudah terproses", "Semua"};
        for (int i = 0; i < items.size(); ++i) {
            auto *choice = new QRadioButton(items[i], GrpTampil);
            m_status->addButton(choice, i);
            choices->addWidget(choice);
        }
        // One button is checked from the start, so checkedButton() in statusText is never null;
        // the user cannot uncheck an exclusive radio group.
        m_status->button(OrderStatus::Outstanding)->setChecked(true);
        layout->addWidget(GrpTampil);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtPreview);
    layout->addLayout(buttons);

    KeyNav::install(this, [this](QKeyEvent *e) { return previewKey(e); });
    // The window is at least 460 pixels wide, or wider if the layout needs it.
    resize(qMax(460, sizeHint().width()), sizeHint().height());
}

// Makes a range field that upper-cases its input and holds at most 30 characters. It has no parent
// until addRow in buildPage reparents it to the page.
QLineEdit *TFrTransactionReport::rangeEdit(const QString &name)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setMaxLength(30);
    setUpperCase(edit);
    return edit;
}

QWidget *TFrTransactionReport::buildPage(const OrderingPage &page)
{
    auto *widget = new QWidget;
    auto *form = new QFormLayout(widget);
    // The table is indexed by page.ordering, so an ordering must lie between 0 and 4. The object
    // names match the public member names the constructor fills.
    const std::pair<const char *, const char *> names[] = {{"NoAwal", "NoAkhir"},
                                                           {"KodeBrgAwal", "KodeBrgAkhir"},
                                                           {"KodeSuppAwal", "KodeSuppAkhir"},
                                                           {nullptr, nullptr},
                                                           {"Kontroller1", "Kontroller2"}};
    const auto [fromName, toName] = names[page.ordering];
    // An ordering whose entry is null gets an empty tab and no m_ranges entry, so rangeOf answers
    // two nulls for it.
    if (!fromName) { return widget; }
    const RangeFields range{rangeEdit(QLatin1String(fromName)), rangeEdit(QLatin1String(toName))};
    form->addRow(page.fromLabel, range.from);
    form->addRow(page.toLabel, range.to);
    m_ranges[page.ordering] = range;
    return widget;
}

// Answers {nullptr, nullptr} for an ordering without fields; callers test from before they use the
// pair.
TFrTransactionReport::RangeFields TFrTransactionReport::rangeOf(int ordering) const
{
    const auto it = m_ranges.find(ordering);
    return it == m_ranges.end() ? RangeFields{} : it->second;
}

int TFrTransactionReport::currentOrdering() const
{
    // QList::value returns a value-initialised page (ordering 0) when the index is out of range,
    // for example -1 with no tabs.
    return m_kind.pages.value(GrpUrutan->currentIndex()).ordering;
}

void TFrTransactionReport::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system and are skipped. Only a show the program
    // asks for resets the criteria.
    if (event->spontaneous()) { return; }
    Awal->setDate(QDate::currentDate());
    Akhir->setDate(QDate::currentDate());
    // Switching to the first tab can trigger GrpUrutanChange and focus a range field.
    // Awal->setFocus below runs afterwards, so the start date ends up with the focus.
    GrpUrutan->setCurrentIndex(0);
    setWindowTitle(m_kind.caption);
    centerOnScreen(*this);
    Awal->setFocus();
}

void TFrTransactionReport::GrpUrutanChange(int)
{
    // A tab without range fields leaves the focus where it is.
    if (QLineEdit *first = rangeOf(currentOrdering()).from) { first->setFocus(); }
}

// ---- the range fields ------------------------------------------------------------------------

bool TFrTransactionReport::previewKey(QKeyEvent *event)
{
    // Any key other than Enter is left to KeyNav by answering false.
    if (!KeyNav::isEnter(event)) { return false; }
    QWidget *focus = focusWidget();
    for (const OrderingPage &page : m_kind.pages) {
        const RangeFields range = rangeOf(page.ordering);
        // The loop finds the page whose from or to field has the focus and skips pages without
        // fields. If Enter comes from another widget, such as a date, the loop ends without a
        // match and the key is not consumed.
        if (!range.from || (focus != range.from && focus != range.to)) { continue; }
        QLineEdit *field = static_cast<QLineEdit *>(focus);
        // Accepting the from field moves on to the to field; accepting the to field moves on to
        // Preview.
        QWidget *next = field == range.from ? static_cast<QWidget *>(range.to) : BtPreview;
        switch (page.ordering) {
        case ReportOrdering::NoBukti: checkNumber(field, next); break;
        case ReportOrdering::Barang: checkCode(field, next, m_kind.item); break;
        // Every descriptor whose pages include a Partner page sets partner, so this dereference
        // has a value. Only sales orders have a Controller page, which is the sole case that
        // reaches default, and they set controller.
        case ReportOrdering::Partner: checkCode(field, next, *m_kind.partner); break;
        default: checkCode(field, next, *m_kind.controller); break;
        }
        // Enter is consumed even when the check fails and the focus stays in the field.
        return true;
    }
    return false;
}

void TFrTransactionReport::checkNumber(QLineEdit *field, QWidget *next)
{
    // Runs from the start of Awal's day to the end of Akhir's day, so a document dated 15:30 on
    // the last day still matches.
    const QVariantList period{Awal->date().startOfDay(), Akhir->date().endOfDay()};   // the whole last day
    const CodeField documents{.column = QStringLiteral("NoBukti"), .mode = m_kind.documentMode};
    const auto writeBack = [&](const DataSet &row) { field->setText(documents.codeOf(row)); };
    // An empty field skips the query and goes straight to the lookup. The descriptor's select,
    // from and where lines are joined with newlines and take :0 (the number) and :1 and :2 (the
    // period). On a hit, the field is rewritten from the found row.
    if (!field->text().isEmpty() && CekData(m_kind.documentCheck.join(u'\n'), QVariantList{field->text()} + period, DM->QuCari)) {
        writeBack(DM->QuCari);
        next->setFocus();
        return;
    }
    // The lookup lists documents of every type and VAT kind within the window's period. If nothing
    // is picked, the focus stays in the field.
    const auto inPeriod = [this](TFrBrows &lookup) {
        lookup.PilihTipe = Gabungan;
        lookup.PilihPPN = Gabungan;
        lookup.TglAwal = Awal->date();
        lookup.TglAkhir = Akhir->date();
    };
    (documents.pick(this, field->text(), writeBack, inPeriod) ? next : field)->setFocus();
}

void TFrTransactionReport::checkCode(QLineEdit *field, QWidget *next, const CodeField &code)
{
    // CodeField::enter performs the check and the lookup itself. On acceptance the chosen row's
    // code replaces the typed text.
    const bool taken = code.enter(this, field->text(), [&](const DataSet &row) { field->setText(code.codeOf(row)); });
    (taken ? next : field)->setFocus();
}

// ---- preview ---------------------------------------------------------------------------------

QString TFrTransactionReport::statusText() const
{
    // Answers an empty string for members without the status choice.
    return m_status ? m_status->checkedButton()->text() : QString();
}

// @Tipe, @Ppn and @Gdg of the production and correction procedures are never set: the window
// never varies them and the procedures ignore them. A range the ordering has not (the dates)
// leaves @Code and @Code2 as the last run set them.
void TFrTransactionReport::setParams(int ordering)
{
    // Both range fields are created together in buildPage, so from and to are either both set or
    // both null.
    const RangeFields range = rangeOf(ordering);
    const QDateTime first = Awal->date().startOfDay();
    const QDateTime last = Akhir->date().startOfDay();
    // Production and correction procedures take the dates and codes only. Code comes from
    // reportCode, which combines the ordering with the from text (empty on the date page). Code2
    // is set only when the ordering has a to field.
    if (orderedByCodePrefix(m_kind.member)) {
        using namespace StockReportParam;
        Proc_LapBeli.setParam(Tgl1, first);
        Proc_LapBeli.setParam(Tgl2, last);
        Proc_LapBeli.setParam(Code, reportCode(ordering, range.from ? range.from->text() : QString()));
        if (range.to) { Proc_LapBeli.setParam(Code2, range.to->text()); }
        return;
    }
    using namespace TradingReportParam;
    // Trading procedures also receive the ordering as @Urutan, plus the status for sales orders.
    Proc_LapBeli.setParam(Urutan, ordering);
    Proc_LapBeli.setParam(Tgl1, first);
    Proc_LapBeli.setParam(Tgl2, last);
    if (range.from) {
        Proc_LapBeli.setParam(Code, range.from->text());
        Proc_LapBeli.setParam(Code2, range.to->text());
    }
    if (m_status) { Proc_LapBeli.setParam(Status, m_status->checkedId()); }
}

report::Report TFrTransactionReport::buildReport(report::RowSet &rows)
{
    const int ordering = currentOrdering();
    // The procedure is closed before its parameters change and reopened afterwards, so every run
    // executes again with the current criteria.
    Proc_LapBeli.close();
    setParams(ordering);
    Proc_LapBeli.open();
    rows = reports::transactionRows(Proc_LapBeli);

    // The heading is made afresh on every run from the caption and the layout's own heading.
    QString heading = m_kind.caption.toUpper() + reports::layoutHeading(m_kind.layout, ordering);
    // For example, a sales order run reads "LAPORAN SO", then the layout's heading, then "
    // (Outstanding)".
    if (m_status) { heading += QStringLiteral(" (") + statusText() + u')'; }
    const RangeFields range = rangeOf(ordering);
    // A page without range fields sends empty from and to texts to rangeLine.
    const reports::ReportTexts texts{
        .firm = firmName(),
        .heading = heading,
        .period = reports::periodLine(Awal->date(), Akhir->date()),
        .range = reports::rangeLine(m_kind.layout, ordering, range.from ? range.from->text() : QString(),
                                    range.to ? range.to->text() : QString(), Awal->date(), Akhir->date())};
    return reports::transactionLayout(m_kind.layout, ordering, texts, rows);
}

void TFrTransactionReport::BtPreviewClick()
{
    // rows lives in this frame until preview returns, because the report built from it reads these
    // lines.
    report::RowSet rows;
    const report::Report report = buildReport(rows);
    TfmPreview::preview(report, this);
}
