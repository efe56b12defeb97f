/*
 * Builds the frameless login dialog: a coloured title strip, name and password fields, and Ok and
 * Batal buttons, centred on the screen each time it is shown. The dialog only collects input, and
 * the buttons accept or reject it directly. Checking the password is left to the caller, which can
 * call retry after a failure to keep the name, move to the password and hold Ok for a while.
 */
#include "shell/frmLogin.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyNav.h"
#include "platform/ui/Skin.h"
#include "platform/ui/UpperCase.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QFont boldFont()
{
    QFont f;
    f.setBold(true);
    return f;
}
} // namespace

TfrLogin::TfrLogin(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setFixedSize(264, 154);
    // The background colour from the palette is painted only when auto-fill is on, and the same
    // holds for the Judul strip.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Skin::dialogBackground());
    setPalette(pal);

    Judul = new QLabel(QStringLiteral("Login"), this);
    Judul->setFont(boldFont());
    Judul->setAutoFillBackground(true);
    QPalette strip = Judul->palette();
    strip.setColor(QPalette::Window, Skin::titleStrip());
    strip.setColor(QPalette::WindowText, Qt::white);
    Judul->setPalette(strip);
    Judul->setContentsMargins(8, 3, 8, 3);

    LabelNamaUser = new QLabel(QStringLiteral("Nama User"), this);
    LabelPassword = new QLabel(QStringLiteral("Password"), this);
    LabelNamaUser->setFont(boldFont());
    LabelPassword->setFont(boldFont());

    NamaUser = new QLineEdit(this);
    NamaUser->setObjectName(QStringLiteral("NamaUser"));
    // The user name is capped at 20 characters.
    NamaUser->setMaxLength(20);
    setUpperCase(NamaUser);
    KUNCI = new QLineEdit(this);
    KUNCI->setObjectName(QStringLiteral("KUNCI"));
    KUNCI->setEchoMode(QLineEdit::Password);
    LabelNamaUser->setBuddy(NamaUser);
    LabelPassword->setBuddy(KUNCI);

    OkBtn = new QPushButton(QStringLiteral("&Ok"), this);
    BatalBtn = new QPushButton(QStringLiteral("&Batal"), this);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(BatalBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto *fields = new QGridLayout;
    fields->setContentsMargins(12, 10, 12, 0);
    fields->setHorizontalSpacing(8);
    fields->addWidget(LabelNamaUser, 0, 0);
    fields->addWidget(NamaUser, 0, 1);
    fields->addWidget(LabelPassword, 1, 0);
    fields->addWidget(KUNCI, 1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 0, 12, 10);
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(BatalBtn);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Judul);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);

    setTabOrder(NamaUser, KUNCI);
    setTabOrder(KUNCI, OkBtn);
    setTabOrder(OkBtn, BatalBtn);
    NamaUser->setFocus();
    KeyNav::install(this);
}

void TfrLogin::retry(const QString &user, int waitMs)
{
    NamaUser->setText(user);
    KUNCI->setFocus();
    // A wait of zero or less leaves Ok as it is.
    if (waitMs <= 0) { return; }
    OkBtn->setEnabled(false);
    // OkBtn is the timer's context, so the callback is dropped if the button is destroyed before
    // the wait ends.
    QTimer::singleShot(waitMs, OkBtn, [ok = OkBtn] { ok->setEnabled(true); });
}

void TfrLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The dialog is centred after the base class has shown it, on every showing.
    centerOnScreen(*this);
}
