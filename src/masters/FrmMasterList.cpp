#include "masters/FrmMasterList.h"

#include "data/MyModul.h"
#include "masters/FrmSubMaster.h"
#include "platform/core/Messages.h"
#include "platform/db/DbError.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyNav.h"
#include "platform/ui/Skin.h"
#include "shell/ReportFirm.h"
#include "shell/frmPreview.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString ChoiceParam = QStringLiteral("@Choice");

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

QPushButton *button(const QString &caption, const QString &hint, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

TFrMasterList::KindState &TFrMasterList::kindState(MasterId id)
{
    static KindState states[5];
    return states[int(id)];
}

TFrMasterList::TFrMasterList(const MasterKind &kind, QWidget *parent)
    : QWidget(parent), QuList(DM->MyStock), SpList(DM->MyStock, kind.procedure), m_kind(kind)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kind.caption);

    Heading = new QLabel(kind.heading, this);
    QFont headingFont = Heading->font();
    headingFont.setPointSize(headingFont.pointSize() + 4);
    headingFont.setBold(true);
    Heading->setFont(headingFont);
    Label3 = new QLabel(this);
    Cari = new QLineEdit(this);
    Cari->setObjectName(QStringLiteral("Cari"));
    Cari->setToolTip(QStringLiteral("Ketik huruf yang Anda cari !"));
    wwDBGrid1 = new DataGrid(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->setColumns(kind.columns);
    wwDBGrid1->setDataSet(&QuList);

    SpeedButton1 = button(QStringLiteral("&Tambah"), QStringLiteral("Tambah Data"), this);
    SpeedButton2 = button(QStringLiteral("&Koreksi"), QStringLiteral("Koreksi Data"), this);
    SpeedButton3 = button(QStringLiteral("&Hapus"), QStringLiteral("Hapus Data"), this);
    SpeedButton4 = button(kind.printCaption, QStringLiteral("Cetak Data"), this);
    SpeedButton5 = button(QStringLiteral("&Keluar"), QStringLiteral("Keluar Modul"), this);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5}) { buttons->addWidget(b); }
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Heading);
    layout->addWidget(Label3);
    layout->addWidget(Cari);
    layout->addWidget(wwDBGrid1, 1);
    layout->addLayout(buttons);

    connect(Cari, &QLineEdit::textChanged, this, &TFrMasterList::CariChange);
    connect(wwDBGrid1, &DataGrid::titleClicked, this, &TFrMasterList::TitleClick);
    connect(wwDBGrid1, &DataGrid::rowActivated, this, &TFrMasterList::Koreksi);
    connect(wwDBGrid1, &DataGrid::keyReleased, this, [this] { Cari->setFocus(); });
    connect(SpeedButton1, &QPushButton::clicked, this, &TFrMasterList::Tambah);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFrMasterList::Koreksi);
    connect(SpeedButton3, &QPushButton::clicked, this, &TFrMasterList::Hapus);
    connect(SpeedButton4, &QPushButton::clicked, this, &TFrMasterList::Print);
    connect(SpeedButton5, &QPushButton::clicked, this, &QWidget::close);
    KeyNav::install(this, [this](QKeyEvent *e) { return previewKey(e); });

    openList();
    EntryMode = 1;
    Cari->setFocus();
}

TFrMasterList::~TFrMasterList() = default;

void TFrMasterList::openList()
{
    QuList.close();
    QuList.clear();
    for (const QString &line : m_kind.listSql) { QuList.add(line); }
    QuList.open();
    QuList.first();
    wwDBGrid1->refresh();
    UpdateFooter();
}

void TFrMasterList::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown) { return; }
    m_shown = true;
    KindState &state = kindState(m_kind.id);
    state.searchColumn = m_kind.searchField;
    state.direction = QStringLiteral("ASC");
    setSearchLabel(columnOf(m_kind.searchField));
    if (m_kind.firmLineAtShow) { m_firmLine = firmName(); }
    Cari->setFocus();
}

int TFrMasterList::columnOf(const QString &field) const
{
    for (int i = 0; i < m_kind.columns.size(); ++i) {
        if (m_kind.columns[i].field.compare(field, Qt::CaseInsensitive) == 0) { return i; }
    }
    return -1;
}

void TFrMasterList::setSearchLabel(int column)
{
    QString name = kindState(m_kind.id).searchColumn;
    if (column >= 0) {
        const GridColumn &c = m_kind.columns[column];
        name = m_kind.labelsFromTitles ? c.title : c.field;
    }
    Label3->setText(QStringLiteral("Cari Data Berdasarkan [ ") + name + QStringLiteral(" ]"));
}

void TFrMasterList::CariChange(const QString &text)
{
    try {
        QuList.filterBy(kindState(m_kind.id).searchColumn, text);
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = m_kind.caption + QStringLiteral(": cari"), .work = DbError::Work::Read});
    }
    QuList.first();
    wwDBGrid1->refresh();
    UpdateFooter();
}

void TFrMasterList::TitleClick(int column, const QString &field)
{
    KindState &state = kindState(m_kind.id);
    state.searchColumn = field;
    setSearchLabel(column);
    QuList.setSort(field + u' ' + state.direction);
    state.direction = state.direction == u"ASC" ? QStringLiteral("DESC") : QStringLiteral("ASC");
    QuList.first();
    wwDBGrid1->refresh();
    Cari->setFocus();
}

void TFrMasterList::UpdateFooter()
{
    wwDBGrid1->setFooterText(m_kind.codeField, QStringLiteral("Record "));
    wwDBGrid1->setFooterText(m_kind.nameField, QString::number(QuList.recordCount()));
}

bool TFrMasterList::previewKey(QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) { return false; }
    switch (event->key()) {
    case Qt::Key_Escape: close(); return true;
    case Qt::Key_Return: case Qt::Key_Enter: Koreksi(); return true;
    case Qt::Key_Insert: Tambah(); return true;
    case Qt::Key_Delete: Hapus(); return true;
    case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Up: case Qt::Key_Down:
    case Qt::Key_Left: case Qt::Key_Right:
        return wwDBGrid1->forwardNavigationKey(event, m_kind.passesLeftRight);
    default:
        return false;
    }
}

// ---- Tambah, Koreksi, Hapus ------------------------------------------------------------------

std::unique_ptr<TFrSubMaster> TFrMasterList::createDialog(const QString &caption, bool codeEnabled)
{
    std::unique_ptr<TFrSubMaster> dialog(m_kind.createDialog(*this));
    if (MySkin) { MySkin->apply(dialog.get()); }
    dialog->setWindowTitle(caption);
    dialog->KodeSupp->setEnabled(codeEnabled);
    return dialog;
}

void TFrMasterList::Tambah()
{
    EntryMode = 1;
    const auto dialog = createDialog(QStringLiteral("Tambah Data"), true);
    m_dialog = dialog.get();
    execModal(*dialog);
    m_dialog = nullptr;
    Cari->setFocus();
    UpdateFooter();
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
    m_dialog = dialog.get();
    const int result = execModal(*dialog);
    m_dialog = nullptr;
    if (result == QDialog::Accepted) { LocateCode(SavedCode); }
    Cari->setFocus();
    UpdateFooter();
}

void TFrMasterList::Hapus()
{
    if (QuList.isEmpty()) {
        Messages::show({QStringLiteral("Tabel Kosong"), QStringLiteral("Informasi"), Messages::Icon::Information,
                        Messages::Ok, Messages::Ok});
    } else {
        const QString code = QuList.field(0).asString();
        kindState(m_kind.id).deleteCode = code;
        const QString question = QStringLiteral("Anda yakin NO %1 dan Nama %2 dihapus ?").arg(code, QuList.field(1).asString());
        const auto answer = Messages::show({question, QStringLiteral("Peringatan"), Messages::Icon::Warning,
                                            Messages::Yes | Messages::No, Messages::No});
        if (answer == Messages::Yes) { UpdateDataGudang(u'D'); }
    }
    Cari->setFocus();
    UpdateFooter();
}

// ---- saving ----------------------------------------------------------------------------------

void TFrMasterList::UpdateDataGudang(QChar choice)
{
    SpList.setParam(ChoiceParam, QString(choice));
    if (choice == u'D') {
        SpList.setParam(codePosition(), kindState(m_kind.id).deleteCode);
    } else {
        setSaveParams();
    }
    try {
        SpList.execProc();
    } catch (const DbError &e) {
        // The list's own message first; the server's text goes to the log.
        Messages::dbFailure(e, {.place = m_kind.caption + QStringLiteral(": pilihan ") + choice, .message = m_kind.failureMessage,
                                .icon = Messages::Icon::Information});
    }
    refreshList();
}

int TFrMasterList::codePosition() const
{
    for (const FieldParam &p : m_kind.saveParams) {
        if (p.field == SubField::Kode) { return p.position; }
    }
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

void TFrMasterList::refreshList()
{
    // Re-read in the query's code order; the search stays as typed.
    QuList.setSort(QString());
    QuList.refresh();
    QuList.first();
    wwDBGrid1->refresh();
    UpdateFooter();
}

void TFrMasterList::LocateCode(const QString &code)
{
    if (!code.isEmpty() && QuList.locate(m_kind.codeField, code)) { wwDBGrid1->showCurrent(); }
}

// ---- leaving ---------------------------------------------------------------------------------

void TFrMasterList::closeEvent(QCloseEvent *event)
{
    const auto answer = Messages::show({QStringLiteral("Anda yakin keluar Modul ?"), QStringLiteral("Keluar Modul"),
                                        Messages::Icon::Stop, Messages::Yes | Messages::No, Messages::No});
    if (answer == Messages::Yes) {
        event->accept();
    } else {
        event->ignore();
    }
}
