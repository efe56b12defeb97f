/*
 * Runs a master list window from its MasterKind descriptor. The constructor builds the five
 * buttons, opens the list query and starts in add mode. Tambah and Koreksi create the member's
 * dialog, set EntryMode (1 add, 0 edit) and show it while m_dialog points at it, so
 * UpdateDataGudang can read its fields when the dialog saves. Hapus keeps the chosen row's code in
 * the per-kind state and calls UpdateDataGudang with 'D'. Every save fills the procedure's
 * parameters, runs it, reports any DbError and re-reads the list.
 */
#include "masters/FrmMasterList.h"

#include "data/MyModul.h"
#include "masters/FrmSubMaster.h"
#include "platform/core/Messages.h"
#include "platform/db/DbError.h"
#include "platform/ui/Skin.h"
#include "shell/ReportFirm.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Name of the procedure parameter that carries the operation letter; setSaveParams blanks only the
// parameters after its position.
const QString ChoiceParam = QStringLiteral("@Choice");

// Neutral value per parameter type, used for blanking; DateTime falls through to a null QVariant.
QVariant emptyValue(ParamType type)
{
    switch (type) {
    case ParamType::Text: return QStringLiteral("");
    case ParamType::Integer: return 0;
    case ParamType::Decimal: return QVariant::fromValue(Decimal(0));
    case ParamType::DateTime: break;
    }
    return {};
}

} // namespace

TFrMasterList::KindState &TFrMasterList::kindState(MasterId id)
{
    // One state per MasterId, shared by every window of that kind; int(id) must stay below 5.
    static KindState states[5];
    return states[int(id)];
}

// m_kind is a reference, so the descriptor must outlive the window; masterKinds keeps the
// descriptors in a static array.
TFrMasterList::TFrMasterList(const MasterKind &kind, QWidget *parent)
    : ListForm(kind.list, kindState(kind.id), parent), SpList(DM->MyStock, kind.procedure), m_kind(kind)
{
    SpeedButton1 = listButton(QStringLiteral("&Tambah"), QStringLiteral("Tambah Data"));
    SpeedButton2 = listButton(QStringLiteral("&Koreksi"), QStringLiteral("Koreksi Data"));
    SpeedButton3 = listButton(QStringLiteral("&Hapus"), QStringLiteral("Hapus Data"));
    SpeedButton4 = listButton(kind.printCaption, QStringLiteral("Cetak Data"));
    SpeedButton5 = listButton(QStringLiteral("&Keluar"), QStringLiteral("Keluar Modul"));
    buttonRow()->addStretch();

    connect(SpeedButton1, &QPushButton::clicked, this, &TFrMasterList::Tambah);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFrMasterList::Koreksi);
    connect(SpeedButton3, &QPushButton::clicked, this, &TFrMasterList::Hapus);
    connect(SpeedButton4, &QPushButton::clicked, this, &TFrMasterList::Print);
    connect(SpeedButton5, &QPushButton::clicked, this, &QWidget::close);

    openList(kind.list.listSql);
    EntryMode = 1;
    Cari->setFocus();
}

TFrMasterList::~TFrMasterList() = default;

void TFrMasterList::firstShown()
{
    // Only kinds that set firmLineAtShow read the firm name, and they read it on first show rather
    // than at construction.
    if (m_kind.firmLineAtShow) { m_firmLine = firmName(); }
}

// ---- Tambah, Koreksi, Hapus ------------------------------------------------------------------

std::unique_ptr<TFrSubMaster> TFrMasterList::createDialog(const QString &caption, bool codeEnabled)
{
    std::unique_ptr<TFrSubMaster> dialog(m_kind.createDialog(*this));
    if (MySkin) { MySkin->apply(dialog.get()); }
    dialog->setWindowTitle(caption);
    // Koreksi passes false so an existing row's code cannot change; with the code disabled the
    // leave check is skipped and showEvent starts in the name.
    dialog->KodeSupp->setEnabled(codeEnabled);
    return dialog;
}

// The dialog saves through UpdateDataGudang while it is open.
void TFrMasterList::openDialog(TFrSubMaster &dialog)
{
    // m_dialog is set only while showDialog runs; setSaveParams does nothing while it is null.
    m_dialog = &dialog;
    showDialog(dialog);
    m_dialog = nullptr;
}

void TFrMasterList::Tambah()
{
    EntryMode = 1;
    // The temporary unique_ptr destroys the dialog once openDialog returns.
    openDialog(*createDialog(QStringLiteral("Tambah Data"), true));
}

void TFrMasterList::Koreksi()
{
    if (QuList.isEmpty()) {
        Messages::info(m_kind.emptyMessage);
        wwDBGrid1->setFocus();
        return;
    }
    EntryMode = 0;
    const auto dialog = createDialog(QStringLiteral("Koreksi Data"), false);
    dialog->copyFrom(QuList, m_kind.editCopy);
    openDialog(*dialog);
}

void TFrMasterList::Hapus()
{
    if (QuList.isEmpty()) {
        tellEmpty();
    } else {
        // The first column is taken as the code and kept in the shared kind state, where
        // UpdateDataGudang reads it for 'D'.
        state().deleteCode = QuList.field(0).asString();
        const QString question = QStringLiteral("Anda yakin NO %1 dan Nama %2 dihapus ?");
        if (confirmDelete(question, Messages::Icon::Warning)) { UpdateDataGudang(u'D'); }
    }
    Cari->setFocus();
    UpdateFooter();
}

// ---- saving ----------------------------------------------------------------------------------

void TFrMasterList::UpdateDataGudang(QChar choice)
{
    SpList.setParam(ChoiceParam, QString(choice));
    if (choice == u'D') {
        // For a delete only the choice and the code are set, at the position the descriptor gives
        // SubField::Kode.
        SpList.setParam(codePosition(), state().deleteCode);
    } else {
        setSaveParams();
    }
    try {
        SpList.execProc();
    } catch (const DbError &e) {
        // The list's own message first; the server's text goes to the log.
        Messages::dbFailure(e, {.place = m_kind.list.caption + QStringLiteral(": pilihan ") + choice, .message = m_kind.failureMessage,
                                .icon = Messages::Icon::Information});
    }
    // Runs after a failure as well as after a success.
    rereadList();
}

int TFrMasterList::codePosition() const
{
    for (const FieldParam &p : m_kind.saveParams) {
        if (p.field == SubField::Kode) { return p.position; }
    }
    // Reached when saveParams has no Kode entry; it is thrown before UpdateDataGudang's try, so it
    // leaves that method.
    throw DbError(QStringLiteral("Kode tidak dikirim"), m_kind.procedure.name);
}

// The fields of the dialog; every other parameter but the choice goes empty ("" or 0).
void TFrMasterList::setSaveParams()
{
    if (!m_dialog) { return; }
    const int choice = m_kind.procedure.position(ChoiceParam);
    for (int position = choice + 1; position < SpList.paramCount(); ++position) {
        SpList.setParam(position, emptyValue(SpList.params()[position].type));
    }
    for (const FieldParam &p : m_kind.saveParams) { SpList.setParam(p.position, m_dialog->value(p.field)); }
}
