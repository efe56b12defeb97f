/*
 * Takes one payment from a customer: the amount, date, way of payment and a note, recorded through
 * Sp_JatuhTempo under the customer code given at construction. The caller fills Customer, Alamat
 * and Tagihan before running the dialog. Tagihan is read-only and serves only to warn when the
 * payment exceeds the open balance. Simpan checks the amount, the working period and any excess,
 * then runs the procedure. It accepts only when the procedure succeeds, so an Accepted result
 * means the payment was stored.
 */
#include "receivables/FrmSubJatuhTempoCust.h"

#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/MyProcedure.h"
#include "data/procedures/Receivables.h"
#include "platform/core/Format.h"
#include "platform/core/Messages.h"
#include "platform/db/DbError.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyNav.h"
#include "platform/ui/NumEdit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QRadioButton *way(const char *caption, QWidget *parent)
{
    auto *b = new QRadioButton(QLatin1String(caption), parent);
    // The object name is the caption with its spaces removed; for example, "Transfer Bank" becomes
    // "TransferBank".
    b->setObjectName(QLatin1String(caption).toString().remove(u' '));
    return b;
}

} // namespace

TFrSubJatuhTempoCust::TFrSubJatuhTempoCust(const QString &kodeCust, const QDate &tanggal, QWidget *parent)
    : QDialog(parent), Sp_JatuhTempo(DM->MyStock, jatuhTempoSignature()), m_kodeCust(kodeCust)
{
    setWindowTitle(QStringLiteral("Pembayaran"));

    auto *customerBox = new QGroupBox(QStringLiteral("Customer"), this);
    Customer = new QLineEdit(customerBox);
    Customer->setObjectName(QStringLiteral("Customer"));
    Customer->setEnabled(false);
    Alamat = new QPlainTextEdit(customerBox);
    Alamat->setObjectName(QStringLiteral("Alamat"));
    Alamat->setEnabled(false);
    // Tall enough for three lines of the current font plus 12 pixels.
    Alamat->setFixedHeight(Alamat->fontMetrics().lineSpacing() * 3 + 12);
    auto *customerForm = new QFormLayout(customerBox);
    customerForm->addRow(QStringLiteral("Nama"), Customer);
    customerForm->addRow(QStringLiteral("Alamat"), Alamat);

    Tagihan = new NumEdit(this, 2);
    Tagihan->setObjectName(QStringLiteral("Tagihan"));
    Tagihan->setReadOnly(true);
    // Without focus, Tab and Enter skip the open amount, which the caller sets.
    Tagihan->setFocusPolicy(Qt::NoFocus);
    pembayaran = new NumEdit(this, 2);
    pembayaran->setObjectName(QStringLiteral("pembayaran"));
    // Negative amounts are kept out here; zero is refused later by Simpan.
    pembayaran->refuseMinus();
    TanggalBayar = new DateEdit(tanggal, this);
    TanggalBayar->setObjectName(QStringLiteral("TanggalBayar"));

    auto *wayBox = new QGroupBox(QStringLiteral("Cara Pembayaran"), this);
    RadioButton3 = way("Tunai", wayBox);
    RadioButton4 = way("Transfer Bank", wayBox);
    RadioButton5 = way("Lainnya", wayBox);
    // The three buttons share a parent and are auto-exclusive, so from here on exactly one way is
    // checked.
    RadioButton3->setChecked(true);
    Pembayaranlain = new QLineEdit(wayBox);
    Pembayaranlain->setObjectName(QStringLiteral("Pembayaranlain"));
    Pembayaranlain->setMaxLength(100);
    // Stays disabled until Lainnya is chosen, when wayChosen enables it.
    Pembayaranlain->setEnabled(false);
    auto *ways = new QVBoxLayout(wayBox);
    ways->addWidget(RadioButton3);
    ways->addWidget(RadioButton4);
    auto *other = new QHBoxLayout;
    other->addWidget(RadioButton5);
    other->addWidget(Pembayaranlain, 1);
    ways->addLayout(other);

    Keterangan = new QLineEdit(this);
    Keterangan->setObjectName(QStringLiteral("Keterangan"));
    Keterangan->setMaxLength(100);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Total Sisa Piutang"), Tagihan);
    form->addRow(QStringLiteral("Tanggal Bayar"), TanggalBayar);
    form->addRow(QStringLiteral("Dibayar"), pembayaran);

    BitBtn1 = new QPushButton(QStringLiteral("&Simpan"), this);
    BitBtn1->setAutoDefault(false);
    BitBtn2 = new QPushButton(QStringLiteral("&Batal"), this);
    BitBtn2->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto *keterangan = new QFormLayout;
    keterangan->addRow(QStringLiteral("Keterangan"), Keterangan);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(customerBox);
    layout->addLayout(form);
    layout->addWidget(wayBox);
    layout->addLayout(keterangan);
    layout->addLayout(buttons);

    for (QRadioButton *b : {RadioButton3, RadioButton4, RadioButton5}) {
        // Only the button that turns on reacts, so each change of way runs wayChosen once and not
        // again for the button turning off.
        connect(b, &QRadioButton::toggled, this, [this](bool on) { if (on) { wayChosen(); } });
    }
    connect(BitBtn1, &QPushButton::clicked, this, &TFrSubJatuhTempoCust::Simpan);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    KeyNav::install(this, [this](QKeyEvent *e) { return previewKey(e); });
    resize(std::max(440, sizeHint().width()), sizeHint().height());
}

void TFrSubJatuhTempoCust::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centerOnScreen(*this);
    pembayaran->setFocus();
}

void TFrSubJatuhTempoCust::wayChosen()
{
    // Leaving Lainnya disables the field but keeps its text; ketCaraBayar ignores that text unless
    // Lainnya is checked.
    const bool other = RadioButton5->isChecked();
    Pembayaranlain->setEnabled(other);
    // An arrow key gives its radio button the focus after the choice; the field takes it then.
    if (other) { QTimer::singleShot(0, Pembayaranlain, [this] { Pembayaranlain->setFocus(); }); }
}

QRadioButton *TFrSubJatuhTempoCust::chosenWay() const
{
    for (QRadioButton *b : {RadioButton3, RadioButton4, RadioButton5}) {
        if (b->isChecked()) { return b; }
    }
    // Reached only if no button is checked; Tunai is the fallback.
    return RadioButton3;
}

// Enter goes from the amount to the chosen way and from there on to what follows the ways,
// never to a way not chosen.
bool TFrSubJatuhTempoCust::previewKey(QKeyEvent *event)
{
    if (!KeyNav::isEnter(event)) { return false; }
    QWidget *focus = focusWidget();
    // From the amount, Enter lands on the checked button. From any button it goes to
    // Pembayaranlain when that field is enabled, otherwise to Keterangan.
    if (focus == pembayaran) {
        chosenWay()->setFocus();
    } else if (qobject_cast<QRadioButton *>(focus)) {
        (Pembayaranlain->isEnabled() ? static_cast<QWidget *>(Pembayaranlain) : Keterangan)->setFocus();
    } else {
        return false;
    }
    return true;
}

QString TFrSubJatuhTempoCust::caraBayar() const
{
    // The way is stored as the button's caption, for example "Transfer Bank", so changing a
    // caption changes the value stored.
    return chosenWay()->text();
}

QString TFrSubJatuhTempoCust::ketCaraBayar() const
{
    // An empty string unless Lainnya is chosen.
    return RadioButton5->isChecked() ? Pembayaranlain->text() : QString("");
}

void TFrSubJatuhTempoCust::Simpan()
{
    const Decimal amount = pembayaran->value();
    // Both zero and negative amounts stop here, for example 0.00.
    if (amount <= Decimal()) {
        Messages::info(QStringLiteral("Jumlah yang dibayar harus lebih dari 0 !"));
        pembayaran->setFocus();
        return;
    }
    // A payment belongs to the working month like every other entry.
    if (!CekPeriode(MyUser, TanggalBayar->date())) {
        // CekPeriode gets the user and the payment date. When it returns false, nothing is saved
        // and the date field takes the focus.
        Messages::info(QStringLiteral("Periode Tidak Sesuai !"));
        TanggalBayar->setFocus();
        return;
    }
    // What goes beyond the customer's open balance reaches no sale: the clerk confirms it first.
    if (amount > Tagihan->value()
        && !Messages::ask(QStringLiteral("Pembayaran melebihi sisa tagihan Rp %1.\nKelebihan Rp %2 tidak dibagikan ke nota mana pun.\n"
                                         "Tetap simpan ?")
                              .arg(formatWith(QStringLiteral(",0.00"), Tagihan->value()),
                                   formatWith(QStringLiteral(",0.00"), amount - Tagihan->value())),
                          QStringLiteral("Pembayaran"), false, Messages::Icon::Warning)) {
        // No is the default answer and returns to the amount. For example, with 1,000.00 open and
        // 1,250.00 typed, the message names 1,000.00 and an excess of 250.00.
        pembayaran->setFocus();
        return;
    }
    namespace P = JatuhTempoParam;
    // Every parameter is set on each save. The customer code comes from the constructor, so the
    // dialog always pays the customer it was opened for.
    Sp_JatuhTempo.setParam(P::KodeCust, m_kodeCust);
    Sp_JatuhTempo.setParam(P::Tanggal, TanggalBayar->date().startOfDay());
    Sp_JatuhTempo.setParam(P::PembayaranK, QVariant::fromValue(amount));
    Sp_JatuhTempo.setParam(P::Carabayar, caraBayar());
    Sp_JatuhTempo.setParam(P::Ketcarabayar, ketCaraBayar());
    Sp_JatuhTempo.setParam(P::Keterangan, Keterangan->text());
    try {
        Sp_JatuhTempo.execProc();
    } catch (const DbError &e) {
        // Nothing was recorded; the user sees why and may correct the payment or leave.
        Messages::dbFailure(e, {.place = QStringLiteral("TFrSubJatuhTempoCust: bayar")});
        return;
    }
    // Reached only after the procedure ran without error; the caller reloads its lists on
    // Accepted.
    accept();
}
