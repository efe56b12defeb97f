#include "shell/FrmWarning.h"

#include "data/MyProcedure.h"
#include "platform/core/Messages.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyNav.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrWarning::TFrWarning(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Warning"));
    setFixedSize(232, 132);

    LabelTerkunci = new QLabel(QStringLiteral("Transaksi sudah  terkunci !"), this);
    QFont bold;
    bold.setBold(true);
    LabelTerkunci->setFont(bold);
    QPalette red = LabelTerkunci->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    LabelTerkunci->setPalette(red);
    LabelSupervisor = new QLabel(QStringLiteral("Masukkan password Supervisor"), this);

    LabelNamaUser = new QLabel(QStringLiteral("Nama User"), this);
    NamaUser = new QLineEdit(this);
    LabelNamaUser->hide();
    NamaUser->hide();

    LabelPassword = new QLabel(QStringLiteral("Password"), this);
    KUNCI = new QLineEdit(this);
    KUNCI->setObjectName(QStringLiteral("KUNCI"));
    KUNCI->setEchoMode(QLineEdit::Password);
    LabelPassword->setBuddy(KUNCI);

    OkBtn = new QPushButton(QStringLiteral("&Ok"), this);
    BatalBtn = new QPushButton(QStringLiteral("&Batal"), this);
    connect(OkBtn, &QPushButton::clicked, this, &TFrWarning::OkBtnClick);
    // The program's rule: "&Batal" closes the dialog, and the document window takes that as a
    // refusal, like any result other than OK.
    connect(BatalBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto *password = new QHBoxLayout;
    password->addWidget(LabelPassword);
    password->addWidget(KUNCI, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(BatalBtn);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(4);
    layout->addWidget(LabelTerkunci);
    layout->addWidget(LabelSupervisor);
    layout->addLayout(password);
    layout->addStretch();
    layout->addLayout(buttons);

    setTabOrder(KUNCI, OkBtn);
    setTabOrder(OkBtn, BatalBtn);
    KUNCI->setFocus();
    KeyNav::install(this);
}

void TFrWarning::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centerOnScreen(*this);
}

void TFrWarning::OkBtnClick()
{
    if (CekPassSupervisor(KUNCI->text())) {
        accept();
        return;
    }
    Messages::info(QStringLiteral("Password tidak Cocok !"));
    KUNCI->setFocus();
    KUNCI->selectAll();
}
