/*
 * Lets the logged-in user set the working month and year. The constructor builds two digit-only
 * fields and loads the user's stored row from dbPeriode. Each field is range-checked when the
 * focus leaves it. OkClick checks both fields again, writes the row with an update or an insert,
 * then updates the period globals and the main window. The shared query DM->QuCari is closed and
 * cleared before each use, so no earlier SQL or open result is carried over.
 */
#include "shell/frmSetupperiode.h"

#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "platform/core/Messages.h"
#include "platform/ui/KeyNav.h"
#include "shell/FrmUtama.h"
#include "platform/ui/LeaveCheck.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// Builds a right-aligned field that takes at most `digits` digits. With digits 2 the pattern is
// \d{0,2}, so an empty text is accepted while typing and letters are refused.
QLineEdit *numberEdit(int digits, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setMaxLength(digits);
    edit->setAlignment(Qt::AlignRight);
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,%1}").arg(digits)), edit));
    return edit;
}

// An empty text gives toInt() 0, so it fails both ranges used here, which start at 1 and 1900.
bool inRange(const QLineEdit *edit, int low, int high)
{
    const int value = edit->text().toInt();
    return value >= low && value <= high;
}

} // namespace

TfrSetUpPeriode::TfrSetUpPeriode(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Setup Periode"));
    setFixedSize(269, 99);

    Bulan = numberEdit(2, this);
    Bulan->setObjectName(QStringLiteral("Bulan"));
    Tahun = numberEdit(4, this);
    Tahun->setObjectName(QStringLiteral("Tahun"));
    OkBtn = new QPushButton(QStringLiteral("Ok"), this);
    // Without autoDefault the button does not become the dialog's default, so Enter in a field
    // does not press Ok through QDialog.
    OkBtn->setAutoDefault(false);
    connect(OkBtn, &QPushButton::clicked, this, &TfrSetUpPeriode::OkClick);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Bulan"), this), 0, 0);
    layout->addWidget(Bulan, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Tahun"), this), 1, 0);
    layout->addWidget(Tahun, 1, 1);
    layout->addWidget(OkBtn, 0, 2, 2, 1, Qt::AlignCenter);
    setTabOrder(Bulan, Tahun);
    setTabOrder(Tahun, OkBtn);

    // A failed check shows its message and puts the focus back into the field.
    whenLeaving(Bulan, [this] { CekBulan(); });
    whenLeaving(Tahun, [this] { CekTahun(); });
    KeyNav::install(this);
    // Loaded before the focus is set, so the fields open on the stored period.
    ViewPeriode();
    Bulan->setFocus();
}

void TfrSetUpPeriode::ViewPeriode()
{
    Query &q = DM->QuCari;
    q.close();
    q.clear();
    q.add(QStringLiteral("Select * from dbPeriode"));
    q.add(QStringLiteral("Where pemakai=:0"));
    q.setParam(0, MyUser);
    q.open();
    // With no stored row for the user, the fields stay empty and MyBulan and MyTahun keep their
    // values.
    if (q.isEmpty()) { return; }
    MyBulan = q.fieldByName(QStringLiteral("Bulan")).asString();
    MyTahun = q.fieldByName(QStringLiteral("Tahun")).asString();
    // Shown through toInt, so a stored "03" appears as 3; OkClick pads it back to two digits.
    Bulan->setText(QString::number(MyBulan.toInt()));
    Tahun->setText(QString::number(MyTahun.toInt()));
}

bool TfrSetUpPeriode::CekBulan()
{
    if (inRange(Bulan, 1, 12)) { return true; }
    Messages::info(QStringLiteral("Penulisan Bulan Tidak Sesuai !"));
    Bulan->setFocus();
    return false;
}

bool TfrSetUpPeriode::CekTahun()
{
    if (inRange(Tahun, 1900, 9999)) { return true; }
    Messages::info(QStringLiteral("Penulisan Tahun minimal 1900 dan maksimal 9999 !"));
    Tahun->setFocus();
    return false;
}

void TfrSetUpPeriode::OkClick()
{
    // A click on "Ok" can come straight from a field whose exit check just complained.
    if (!CekBulan() || !CekTahun()) { return; }
    // Both texts passed their range checks above, so these are 1 to 12 and 1900 to 9999.
    const int bulan = Bulan->text().toInt();
    const int tahun = Tahun->text().toInt();
    // The month is padded to two digits, so 3 becomes "03"; the year is written as its number, so
    // 2015 stays "2015".
    const QString bulanText = QStringLiteral("%1").arg(bulan, 2, 10, QLatin1Char('0'));
    const QString tahunText = QString::number(tahun);

    Query &cari = DM->QuCari;
    cari.close();
    cari.clear();
    cari.add(QStringLiteral("Select * from dbPeriode"));
    cari.add(QStringLiteral("Where pemakai=:0"));
    cari.setParam(0, MyUser);
    cari.open();
    Query simpan(DM->MyStock);
    // An existing row for the user is updated; otherwise one is inserted. Both statements bind
    // month as :0, year as :1 and user as :2, so the same three setParam calls serve either.
    if (!cari.isEmpty()) {
        simpan.add(QStringLiteral("Update dbPeriode"));
        simpan.add(QStringLiteral("set Bulan=:0,Tahun=:1"));
        simpan.add(QStringLiteral("where pemakai=:2"));
    } else {
        simpan.add(QStringLiteral("insert into dbPeriode(bulan,tahun,pemakai)"));
        simpan.add(QStringLiteral("values (:0,:1,:2)"));
    }
    simpan.setParam(0, bulanText);
    simpan.setParam(1, tahunText);
    simpan.setParam(2, MyUser);
    simpan.exec();

    // The globals change only once the period is stored.
    MyTglPeriode = QDate(tahun, bulan, 1);
    MyBulan = bulanText;
    MyTahun = tahunText;
    if (FrUtama) {
        // The status panel shows, for example, "Periode 03/2015". With no main window, only the
        // table and the globals change.
        FrUtama->setPanelText(2, QStringLiteral("Periode ") + bulanText + u'/' + tahunText);
        FrUtama->closeAllChildren();
    }
    accept();
}
