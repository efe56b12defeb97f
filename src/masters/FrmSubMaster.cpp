/*
 * Builds a master input dialog from the SubMasterKind of its list's descriptor, creating only the
 * fields that descriptor asks for. textField and numberField map each SubField to its widget, so
 * value, setValue and copyFrom work by meaning, and a field without a widget still yields an empty
 * text or zero. Simpan saves through the owning list's UpdateDataGudang, and the list's EntryMode
 * decides between insert (clear and stay open) and update (close with accept). The code is checked
 * against the descriptor's table when the focus leaves it, and Ambil Data copies another row's
 * details through a lookup.
 */
#include "masters/FrmSubMaster.h"

#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/MyProcedure.h"
#include "lookup/CodeField.h"
#include "masters/FrmMasterList.h"
#include "platform/core/Messages.h"
#include "platform/ui/LeaveCheck.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyNav.h"
#include "platform/ui/NumEdit.h"
#include "platform/ui/UpperCase.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// Without a parent the list becomes the parent; m_kind refers into the list's descriptor.
TFrSubMaster::TFrSubMaster(TFrMasterList &list, QWidget *parent)
    : QDialog(parent ? parent : &list), m_list(list), m_kind(list.kind().dialog)
{
    Judul = new QLabel(QStringLiteral("Input Data"), this);
    QFont headingFont = Judul->font();
    headingFont.setBold(true);
    headingFont.setPointSize(headingFont.pointSize() + 3);
    Judul->setFont(headingFont);
    m_form = new QFormLayout;

    // The object name comes from the descriptor, for example KodeGrp in the group dialogs.
    KodeSupp = addText(m_kind.codeWidget, m_kind.codeLabel, 20);
    setUpperCase(KodeSupp);
    // Leaving the code for another field checks it; Batal and closing do not.
    whenLeaving(KodeSupp, [this] {
        // Pressing Batal moves the focus there first, so the check is skipped; a disabled code, as
        // in Koreksi, is never checked.
        if (focusWidget() != BitBtn2 && KodeSupp->isEnabled()) { KodeSuppExit(); }
    });
    NamaSupp = addText(m_kind.nameWidget, m_kind.nameLabel, m_kind.nameMaxLength);
    // None leaves the contact pointers null; Hidden creates the edits but hides their rows, so
    // they are still cleared, copied and sent.
    if (m_kind.contact != SubMasterKind::Contact::None) {
        Alamat = addText(QStringLiteral("Alamat"), QStringLiteral("Alamat"), 255);
        kota = addText(QStringLiteral("kota"), QStringLiteral("Kota"), 100);
        telpon = addText(QStringLiteral("telpon"), QStringLiteral("Telpon"), 100);
        Fax = addText(QStringLiteral("Fax"), QStringLiteral("Fax"), 100);
        if (m_kind.contact == SubMasterKind::Contact::Hidden) {
            for (QLineEdit *e : {Alamat, kota, telpon, Fax}) { m_form->setRowVisible(e, false); }
        }
    }
    if (m_kind.creditFields) {
        // Days take 0 decimals and the limit takes 2.
        JatuhTempo = addNumber(QStringLiteral("JatuhTempo"), QStringLiteral("Jatuh Tempo Kredit"), 0);
        Plafond = addNumber(QStringLiteral("Plafond"), QStringLiteral("Batas Plafond"), 2);
        npwp = addText(QStringLiteral("npwp"), QStringLiteral("NPWP"), 40);
    }

    BitBtn1 = new QPushButton(QStringLiteral("&Simpan"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Batal"), this);
    SpeedButton1 = new QPushButton(QStringLiteral("&Ambil Data"), this);
    // A button without focus leaves the focus in the code field, so clicking it does not fire the
    // leave check.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setVisible(m_kind.ambil.mode != 0);
    if (m_kind.toleransi) {
        // Kept for the procedure; nobody types it, so it stays 0.
        Toleransi = new NumEdit(this, 2);
        Toleransi->setObjectName(QStringLiteral("Toleransi"));
        Toleransi->setValue(Decimal(0));
        Toleransi->hide();
    }

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(SpeedButton1);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Judul);
    layout->addLayout(m_form);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &TFrSubMaster::Simpan);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFrSubMaster::AmbilData);
    KeyNav::install(this);
    // At least 420 wide, and tall enough for the rows that were created.
    resize(std::max(420, sizeHint().width()), sizeHint().height());
    KodeSupp->setFocus();
}

QLineEdit *TFrSubMaster::addText(const QString &objectName, const QString &label, int maxLength)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(objectName);
    edit->setMaxLength(maxLength);
    m_form->addRow(label, edit);
    return edit;
}

NumEdit *TFrSubMaster::addNumber(const QString &objectName, const QString &label, int decimals)
{
    auto *edit = new NumEdit(this, decimals);
    edit->setObjectName(objectName);
    m_form->addRow(label, edit);
    return edit;
}

namespace {
QLineEdit *textField(const TFrSubMaster &d, SubField field)
{
    switch (field) {
    case SubField::Kode: return d.KodeSupp;
    case SubField::Nama: return d.NamaSupp;
    case SubField::Alamat: return d.Alamat;
    case SubField::Kota: return d.kota;
    case SubField::Telpon: return d.telpon;
    case SubField::Fax: return d.Fax;
    case SubField::Npwp: return d.npwp;
    default: return nullptr;
    }
}

NumEdit *numberField(const TFrSubMaster &d, SubField field)
{
    switch (field) {
    case SubField::JatuhTempo: return d.JatuhTempo;
    case SubField::Plafond: return d.Plafond;
    case SubField::Toleransi: return d.Toleransi;
    default: return nullptr;
    }
}
} // namespace

QVariant TFrSubMaster::value(SubField field) const
{
    // Base text fields are returned untrimmed.
    if (QLineEdit *e = textField(*this, field)) { return e->text(); }
    if (NumEdit *n = numberField(*this, field)) {
        // Days are returned as an int; for example 30.00 gives 30.
        if (field == SubField::JatuhTempo) { return int(n->value().toLongLong()); }
        return QVariant::fromValue(n->value());
    }
    // A field without a widget still gives the procedure a value of the right type; any other
    // SubField gives an empty string.
    if (field == SubField::JatuhTempo) { return 0; }
    if (field == SubField::Plafond || field == SubField::Toleransi) { return QVariant::fromValue(Decimal(0)); }
    return QString();
}

void TFrSubMaster::setValue(SubField field, const QVariant &value)
{
    // A field without a widget is ignored.
    if (QLineEdit *e = textField(*this, field)) {
        e->setText(value.toString());
    } else if (NumEdit *n = numberField(*this, field)) {
        n->setValue(Decimal::fromVariant(value));
    }
}

void TFrSubMaster::copyFrom(const DataSet &row, const QList<FieldCopy> &copies)
{
    for (const FieldCopy &copy : copies) {
        // Columns are read by name, so the copy lists must use the result set's column names.
        const Field f = row.fieldByName(copy.column);
        switch (copy.field) {
        case SubField::JatuhTempo: setValue(copy.field, f.asInteger()); break;
        case SubField::Plafond: setValue(copy.field, QVariant::fromValue(f.asDecimal())); break;
        default: setValue(copy.field, f.asString()); break;
        }
    }
}

void TFrSubMaster::Clear()
{
    // Null checks, because fields this member lacks are never created.
    for (QLineEdit *e : {KodeSupp, NamaSupp, Alamat, kota, telpon, Fax, npwp}) {
        if (e) { e->clear(); }
    }
    for (NumEdit *n : {JatuhTempo, Plafond, Toleransi}) {
        if (n) { n->setValue(Decimal(0)); }
    }
}

void TFrSubMaster::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centerOnScreen(*this);
    // An edit keeps its code; the cursor starts in the name.
    if (KodeSupp->isEnabled()) {
        KodeSupp->setFocus();
    } else {
        NamaSupp->setFocus();
    }
}

// ---- the code check --------------------------------------------------------------------------

void TFrSubMaster::KodeSuppExit()
{
    // An empty code and an existing code each give a message; any other code passes silently.
    QString message;
    if (KodeSupp->text().isEmpty()) {
        message = QStringLiteral("Data Tidak Boleh Kosong !");
    } else if (CariKode(m_kind.existTable, m_kind.existColumn, KodeSupp->text())) {
        message = QStringLiteral("Data Sudah Ada !");
    }
    if (!message.isEmpty()) {
        Messages::info(message);
        // Queued so the focus returns after the focus change that ran the check has finished.
        QTimer::singleShot(0, KodeSupp, [this] { KodeSupp->setFocus(); });
    }
}

// ---- Simpan and Ambil Data -------------------------------------------------------------------

void TFrSubMaster::Simpan()
{
    const QString code = KodeSupp->text();
    // An empty code saves nothing and shows no message.
    if (code.isEmpty()) { return; }
    // Add mode: insert, move the list to the new code, then clear the dialog for the next entry
    // and stay open.
    if (m_list.EntryMode == 1) {
        m_list.UpdateDataGudang(u'I');
        m_list.LocateCode(code);
        Clear();
        KodeSupp->setFocus();
        return;
    }
    // Edit mode: update, keep the code in SavedCode and close. UpdateDataGudang handles server
    // failures itself, so accept runs in either case.
    m_list.UpdateDataGudang(u'U');
    m_list.SavedCode = code;
    accept();
}

void TFrSubMaster::AmbilData()
{
    // Mode 0 means this member has no lookup.
    if (m_kind.ambil.mode == 0) { return; }
    CodeField{.column = m_kind.ambil.codeColumn, .mode = m_kind.ambil.mode}.pick(this, {}, [this](const DataSet &picked) {
        const DataSet *source = &picked;
        // With a code column, the full row is read again through CariKode into DM->QuCari; a code
        // it does not find copies nothing.
        if (!m_kind.ambil.codeColumn.isEmpty()) {
            const QString code = picked.fieldByName(m_kind.ambil.codeColumn).asString();
            if (!CariKode(m_kind.existTable, m_kind.ambil.codeColumn, code)) { return; }
            source = &DM->QuCari;
        }
        // The copy lists leave out the code, so the code already typed stays.
        copyFrom(*source, m_kind.ambil.copy);
    });
}
