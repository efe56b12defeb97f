/*
 * Builds the supervisor approval dialog for a locked transaction and checks the typed supervisor
 * name and password through Approvals::check, together with the logged-in MyUser. Only an Approved
 * verdict accepts the dialog, after storing the approving supervisor in m_supervisor. An own
 * request or a wrong password keeps the dialog open with the focus on the field to retype. A
 * database error is reported and also keeps it open.
 */
#include "shell/FrmWarning.h"

#include "data/Approvals.h"
#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "platform/core/Messages.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyNav.h"
#include "platform/ui/UpperCase.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

TFrWarning::TFrWarning(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Warning"));
    setFixedSize(232, 156);

    LabelTerkunci = new QLabel(QStringLiteral("Transaksi sudah  terkunci !"), this);
    QFont bold;
    bold.setBold(true);
    LabelTerkunci->setFont(bold);
    // A copy of the label's palette with only the text colour changed, so the other roles stay as
    // they were.
    QPalette red = LabelTerkunci->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    LabelTerkunci->setPalette(red);
    LabelSupervisor = new QLabel(QStringLiteral("Masukkan nama dan password Supervisor"), this);

    LabelNamaUser = new QLabel(QStringLiteral("Nama User"), this);
    NamaUser = new QLineEdit(this);
    NamaUser->setObjectName(QStringLiteral("NamaUser"));
    NamaUser->setMaxLength(20);
    setUpperCase(NamaUser);
    LabelNamaUser->setBuddy(NamaUser);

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

    auto *fields = new QGridLayout;
    fields->addWidget(LabelNamaUser, 0, 0);
    fields->addWidget(NamaUser, 0, 1);
    fields->addWidget(LabelPassword, 1, 0);
    fields->addWidget(KUNCI, 1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(BatalBtn);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(4);
    layout->addWidget(LabelTerkunci);
    layout->addWidget(LabelSupervisor);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);

    setTabOrder(NamaUser, KUNCI);
    setTabOrder(KUNCI, OkBtn);
    setTabOrder(OkBtn, BatalBtn);
    NamaUser->setFocus();
    KeyNav::install(this);
}

void TFrWarning::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred on every showing, once the fixed size is in force.
    centerOnScreen(*this);
}

void TFrWarning::OkBtnClick()
{
    // A refusal waits before it is told, and the wait lets events through: no second try meanwhile.
    setEnabled(false);
    // Default-built; it is read only after check has returned, because the catch returns.
    Approvals::Answer answer;
    {
        // The guard's scope ends before the switch, so the dialog is enabled again before any
        // message below appears. On an exception, the guard re-enables the dialog as the return
        // leaves the scope.
        const auto enable = qScopeGuard([this] { setEnabled(true); });
        try {
            answer = Approvals::check(DM->MyStock, MyUser, NamaUser->text(), KUNCI->text());
        } catch (const DbError &e) {
            Messages::dbFailure(e, {.place = QStringLiteral("TFrWarning: persetujuan"), .work = DbError::Work::Read});
            KUNCI->setFocus();
            return;
        }
    }
    switch (answer.verdict) {
    case Approvals::Verdict::Approved:
        // Set before accept, so it holds the approver by the time the dialog's exec returns.
        m_supervisor = answer.supervisor;
        accept();
        return;
    case Approvals::Verdict::OwnRequest:
        Messages::info(QStringLiteral("Persetujuan harus dari supervisor lain !"));
        // The name is selected so the user can type another supervisor straight away.
        NamaUser->setFocus();
        NamaUser->selectAll();
        return;
    case Approvals::Verdict::Refused:
        Messages::info(QStringLiteral("Password tidak Cocok !"));
        KUNCI->setFocus();
        // The password is selected so that retyping replaces it rather than adding to it.
        KUNCI->selectAll();
        return;
    }
}
