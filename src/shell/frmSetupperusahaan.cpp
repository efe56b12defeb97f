/*
 * Edits the eight texts of the firm's row in dbkoneksi. The constructor builds one labelled field
 * for each column, koneksi1 to koneksi8, and fills them from that table. OkClick writes all eight
 * back in a single update, inside a transaction and under a change-history watch. Each field's
 * object name is its column name: loading uses it to find each field's value, and edits() keeps
 * the fields in the order of the update's parameters.
 */
#include "shell/frmSetupperusahaan.h"

#include "data/procedures/ChangeHistory.h"
#include "data/MyModul.h"
#include "platform/ui/KeyNav.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrSetUpPerusahaan::TfrSetUpPerusahaan(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Setup Perusahaan"));
    setFixedSize(536, 290);   // eight rows: identity, signatory and the bank account

    const QStringList labels{QStringLiteral("Nama Perusahaan"), QStringLiteral("Alamat"),
                             QStringLiteral("Kota"), QStringLiteral("Nomor Telpon"),
                             QStringLiteral("Nama TTD"), QStringLiteral("Nama Bank"),
                             QStringLiteral("Nomor Rekening"), QStringLiteral("Atas Nama")};
    auto *form = new QFormLayout;
    // Creates the field for column number `column` (1 to 8), names it "koneksiN" and labels it
    // with labels[column - 1]. For example, field(6) gets "Nama Bank".
    const auto field = [&](int column) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("koneksi%1").arg(column));
        form->addRow(labels.at(column - 1), edit);
        return edit;
    };
    koneksi1 = field(1);
    koneksi2 = field(2);
    koneksi3 = field(3);
    koneksi4 = field(4);
    koneksi5 = field(5);
    koneksi6 = field(6);
    koneksi7 = field(7);
    koneksi8 = field(8);
    OkBtn = new QPushButton(QStringLiteral("Ok"), this);
    OkBtn->setAutoDefault(false);
    connect(OkBtn, &QPushButton::clicked, this, &TfrSetUpPerusahaan::OkClick);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // Read through the shared DM->QuCari; if the table has no row, the fields stay empty.
    Query &q = DM->QuCari;
    q.close();
    q.clear();
    q.add(QStringLiteral("select * from dbkoneksi"));
    q.open();
    if (!q.isEmpty()) {
        // Each field takes the value of the column its object name names.
        for (QLineEdit *edit : edits()) { edit->setText(q.fieldByName(edit->objectName()).asString()); }
    }
    KeyNav::install(this);
    koneksi1->setFocus();
}

QList<QLineEdit *> TfrSetUpPerusahaan::edits() const
{
    return {koneksi1, koneksi2, koneksi3, koneksi4, koneksi5, koneksi6, koneksi7, koneksi8};
}

void TfrSetUpPerusahaan::OkClick()
{
    // The watch covers every row of dbkoneksi ("1=1"). It is opened before the update and finished
    // after it, and both happen before the transaction commits.
    DbTransaction transaction(DM->MyStock);
    ChangeHistory::Watch history(DM->MyStock, QStringLiteral("dbkoneksi"), QStringLiteral("1=1"), {}, {.other = QStringLiteral("Perusahaan")},
                                   ChangeHistory::Action::Settings);
    Query QuSimpan(DM->MyStock);
    // The update has no where clause, so it rewrites every row of dbkoneksi.
    QuSimpan.add(QStringLiteral("Update dbkoneksi"));
    QuSimpan.add(QStringLiteral("set koneksi1=:0,koneksi2=:1,koneksi3=:2,koneksi4=:3,koneksi5=:4,"));
    QuSimpan.add(QStringLiteral("koneksi6=:5,koneksi7=:6,koneksi8=:7"));
    int position = 0;
    // Parameters :0 to :7 follow the order of edits(), koneksi1 to koneksi8.
    for (const QLineEdit *edit : edits()) { QuSimpan.setParam(position++, edit->text()); }
    QuSimpan.exec();
    history.finish();
    transaction.commit();
    accept();
}
