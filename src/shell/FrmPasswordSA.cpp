/*
 * Builds the first-start dialog that asks for SA's password twice. OkBtnClick checks the first
 * entry against Passwords::refusal, then checks that the second entry matches, and only then calls
 * Users::setFirstPassword. Each refusal shows a message and puts focus back on the field to
 * correct, with its text selected. The dialog closes with OK whichever workstation's password was
 * kept; a database failure keeps it open.
 */
#include "shell/FrmPasswordSA.h"

#include "data/MyModul.h"
#include "data/Passwords.h"
#include "data/Users.h"
#include "platform/core/Messages.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyNav.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrPasswordSA::TFrPasswordSA(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Password SA"));

    Keterangan = new QLabel(
        QStringLiteral("Database baru. Tentukan password untuk user SA."), this);
    Keterangan->setWordWrap(true);

    PasswordBaru = new QLineEdit(this);
    UlangiPassword = new QLineEdit(this);
    for (QLineEdit *edit : {PasswordBaru, UlangiPassword}) {
        edit->setEchoMode(QLineEdit::Password);
        edit->setMinimumWidth(160);
    }

    OkBtn = new QPushButton(QStringLiteral("&Ok"), this);
    BatalBtn = new QPushButton(QStringLiteral("&Batal"), this);
    connect(OkBtn, &QPushButton::clicked, this, &TFrPasswordSA::OkBtnClick);
    connect(BatalBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Password Baru"), PasswordBaru);
    fields->addRow(QStringLiteral("Ulangi Password"), UlangiPassword);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(BatalBtn);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Keterangan);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(PasswordBaru, UlangiPassword);
    setTabOrder(UlangiPassword, OkBtn);
    setTabOrder(OkBtn, BatalBtn);
    PasswordBaru->setFocus();
    KeyNav::install(this);
}

// Centred after the base show, when the fixed-size layout has already set the dialog's size.
void TFrPasswordSA::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centerOnScreen(*this);
}

void TFrPasswordSA::OkBtnClick()
{
    // A non-empty text from refusal is the reason to show; an empty one lets the password pass.
    if (const QString why = Passwords::refusal(PasswordBaru->text()); !why.isEmpty()) {
        Messages::info(why);
        backTo(PasswordBaru);
        return;
    }
    if (UlangiPassword->text() != PasswordBaru->text()) {
        Messages::info(QStringLiteral("Password Tidak Sama !"));
        // Only the repeat is cleared, so the first entry stays and just the second is typed again.
        UlangiPassword->clear();
        backTo(UlangiPassword);
        return;
    }
    try {
        // Both results of the call reach accept below; only a DbError returns before it.
        if (!Users::setFirstPassword(DM->MyStock, QStringLiteral("SA"), PasswordBaru->text())) {
            // Two first starts at once: the other workstation's password stands.
            Messages::info(QStringLiteral("Password SA sudah diisi di komputer lain.\nLogin dengan password itu."));
        }
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = QStringLiteral("TFrPasswordSA: password SA")});
        return;
    }
    accept();
}

// Selecting everything means the next keystroke replaces the rejected text.
void TFrPasswordSA::backTo(QLineEdit *edit)
{
    edit->setFocus();
    edit->selectAll();
}
