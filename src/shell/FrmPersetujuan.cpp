/*
 * Describes the approvals list to the shared ListForm and opens it. approvalsList holds the
 * captions, the query, and seven columns, each with a field name, a width and a title. The search,
 * code and name fields all name columns of that query. approvalsState gives every window of this
 * kind one shared state.
 */
#include "shell/FrmPersetujuan.h"

#include <QPushButton>

namespace {

const ListKind &approvalsList()
{
    // Built on the first call. Ordering by id after Tanggal puts the newer id first among
    // approvals with the same time.
    static const ListKind kind{
        .caption = QStringLiteral("Daftar Persetujuan Supervisor"),
        .heading = QStringLiteral("Persetujuan Supervisor"),
        .listSql = {QStringLiteral("Select Tanggal, Penyetuju, Pemakai, Perihal, Tipe, NoBukti, Komputer"),
                    QStringLiteral("From dbPersetujuan"), QStringLiteral("Order by Tanggal desc, id desc")},
        .columns = {{QStringLiteral("Tanggal"), 16, QStringLiteral("Tanggal"), QStringLiteral("dd/mm/yyyy hh:nn")},
                    {QStringLiteral("Penyetuju"), 14, QStringLiteral("Supervisor")},
                    {QStringLiteral("Pemakai"), 14, QStringLiteral("Untuk User")},
                    {QStringLiteral("Perihal"), 24, QStringLiteral("Perihal")},
                    {QStringLiteral("Tipe"), 6, QStringLiteral("Tipe")},
                    {QStringLiteral("NoBukti"), 20, QStringLiteral("No Bukti")},
                    {QStringLiteral("Komputer"), 16, QStringLiteral("Komputer")}},
        .searchField = QStringLiteral("Penyetuju"),
        .codeField = QStringLiteral("Tanggal"),
        .nameField = QStringLiteral("Penyetuju"),
        .labelsFromTitles = true,
    };
    return kind;
}

ListForm::KindState &approvalsState()
{
    // A function-local static, so every TFrPersetujuan uses this same object for the life of the
    // program.
    static ListForm::KindState state;
    return state;
}

} // namespace

TFrPersetujuan::TFrPersetujuan(QWidget *parent) : ListForm(approvalsList(), approvalsState(), parent)
{
    setObjectName(QStringLiteral("FrPersetujuan"));
    KeluarBtn = listButton(QStringLiteral("&Keluar"), QStringLiteral("Keluar Modul"));
    connect(KeluarBtn, &QPushButton::clicked, this, &QWidget::close);
    // Opened with the same SQL the kind describes.
    openList(approvalsList().listSql);
}
