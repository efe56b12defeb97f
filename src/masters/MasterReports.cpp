// The printed lists of the master windows and the menu numbers that open the windows.
#include "masters/FrmController.h"
#include "masters/FrmCustomer.h"
#include "masters/FrmGroup.h"
#include "masters/FrmSGroup.h"
#include "masters/FrmSupplier.h"
#include "platform/report/Report.h"
#include "shell/ReportFirm.h"
#include "shell/WindowRegistry.h"
#include "shell/frmPreview.h"

#include <QLineEdit>

using namespace report;

namespace {

struct ReportColumn {
    const char *title;
    const char *field;
    double width;   // mm; the last column takes what is left
};

struct ListLayout {
    PageSetup page;
    const char *title;
    QList<ReportColumn> columns;
    bool verticalRules;        // the group lists separate their columns
    bool pageLabel;            // "Halaman" before the page number
    bool pageNumber;
    const char *printedLabel;
};

const QColor Silver(192, 192, 192);

ListLayout layoutOf(MasterId id)
{
    PageSetup landscape{Paper::A4, Orientation::Landscape, {}};
    PageSetup portrait{Paper::A4, Orientation::Portrait, {}};
    PageSetup letter{Paper::Letter, Orientation::Portrait, {20.8, 6.35, 10.35, 6.35}};
    switch (id) {
    case MasterId::Customer:
        return {landscape, "LAPORAN MASTER CUSTOMER",
                {{"KODE", "KODECUST", 25}, {"NAMA CUSTOMER", "NAMACUST", 60}, {"ALAMAT", "ALAMAT", 80},
                 {"KOTA", "KOTA", 40}, {"TELPON", "TELPON", 40}, {"FAX", "FAX", 0}},
                false, true, true, "Tanggal Cetak"};
    case MasterId::Supplier:
        return {landscape, "LAPORAN MASTER SUPPLIER",
                {{"KODE", "KODESUPP", 25}, {"NAMA SUPPLIER", "NAMASUPP", 60}, {"ALAMAT", "ALAMAT", 80},
                 {"KOTA", "KOTA", 40}, {"TELPON", "TELPON", 40}, {"FAX", "FAX", 0}},
                false, true, true, "Tanggal Cetak"};
    case MasterId::Controller:
        return {portrait, "LAPORAN MASTER CONTROLLER",
                {{"KODE", "KODEController", 40}, {"NAMA CONTROLLER", "NAMAController", 0}},
                false, false, true, "Tanggal Cetak"};
    case MasterId::Group:
        return {letter, "LAPORAN MASTER GROUP", {{"KODE", "KODEGRP", 40}, {"NAMA GROUP", "NAMAGRP", 0}},
                true, false, false, "Tanggal Cetak :"};
    case MasterId::SubGroup:
        return {letter, "LAPORAN MASTER SUB GROUP", {{"KODE", "KODESUBGRP", 40}, {"NAMA SUB GROUP", "NAMASUBGRP", 0}},
                true, false, false, "Tanggal Cetak :"};
    }
    return {};
}

// Left edges of the columns and the width of each, over `width` mm.
QList<QPair<double, double>> columnSpans(const QList<ReportColumn> &columns, double width)
{
    QList<QPair<double, double>> spans;
    double x = 0;
    for (const ReportColumn &c : columns) {
        const double w = c.width > 0 ? c.width : width - x;
        spans.append({x, w});
        x += w;
    }
    return spans;
}

Report buildReport(const ListLayout &l)
{
    Report r;
    r.page = l.page;
    const double width = r.page.printableWidth();
    const auto spans = columnSpans(l.columns, width);

    r.title.height = 16;
    r.title.add(Element::label(QString(), QRectF(0, 0, width, 7)).named(FirmLineName).size(14).bold().center());
    r.title.add(Element::label(QLatin1String(l.title), QRectF(0, 8, width, 6)).size(12).bold().center());

    r.pageHeader.height = 7;
    r.pageHeader.add(Element::box(QRectF(0, 0, width, 6), Silver));
    r.detail.height = 5;
    r.detail.add(Element::box(QRectF(0, 0, width, 5)));
    for (int i = 0; i < l.columns.size(); ++i) {
        const auto [x, w] = spans[i];
        r.pageHeader.add(Element::label(QLatin1String(l.columns[i].title), QRectF(x + 1, 1, w - 2, 4)).size(9).bold());
        r.detail.add(Element::field(QLatin1String(l.columns[i].field), QRectF(x + 1, 0.5, w - 2, 4)).size(8));
        if (l.verticalRules && i > 0) {
            r.pageHeader.add(Element::vLine(x, 0, 6));
            r.detail.add(Element::vLine(x, 0, 5));
        }
    }

    r.pageFooter.height = 7;
    r.pageFooter.add(Element::hLine(0, 1, width));
    r.pageFooter.add(Element::label(QLatin1String(l.printedLabel), QRectF(0, 2, 24, 4)).size(8));
    r.pageFooter.add(Element::printDateTime(QRectF(24, 2, 40, 4)).size(8));
    if (l.pageLabel) { r.pageFooter.add(Element::label(QStringLiteral("Halaman"), QRectF(width - 35, 2, 18, 4)).size(8).right()); }
    if (l.pageNumber) { r.pageFooter.add(Element::pageNumber(QRectF(width - 15, 2, 15, 4)).size(8).right()); }
    return r;
}

} // namespace

report::Report TFrMasterList::listReport() const
{
    Report r = buildReport(layoutOf(m_kind.id));
    r.data = &QuList;
    r.setText(FirmLineName, m_firmLine);
    return r;
}

void TFrMasterList::Print()
{
    // Partners take the firm name at print time; the group lists took it when shown.
    if (!m_kind.firmLineAtShow) { m_firmLine = firmName(); }
    TfmPreview::preview(listReport(), this);
    Cari->setFocus();
}

void registerMasterWindows()
{
    using WindowRegistry::Kind;
    WindowRegistry::add(11, Kind::Child, [](QWidget *) { return new TFrGroup; });
    WindowRegistry::add(12, Kind::Child, [](QWidget *) { return new TFrSGroup; });
    WindowRegistry::add(14, Kind::Child, [](QWidget *) { return new TFrCustomer; });
    WindowRegistry::add(15, Kind::Child, [](QWidget *) { return new TFrSupplier; });
    WindowRegistry::add(19, Kind::Child, [](QWidget *) { return new TFrController; });
}
