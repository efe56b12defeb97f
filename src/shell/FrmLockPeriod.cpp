/*
 * Builds the Lock Periode dialog: a year field of up to four digits above a list of twelve
 * checkable months. Every text change of the year clears all ticks and then ticks the months
 * dbLockPeriode holds for that year, so the list shows the stored state of the year as typed.
 * LockClick rewrites that year inside one transaction: it deletes the year's rows, inserts one row
 * per ticked month, finishes the history watch, commits, and closes the dialog with OK.
 */
#include "shell/FrmLockPeriod.h"

#include "data/procedures/ChangeHistory.h"
#include "data/MyModul.h"
#include "data/procedures/Guards.h"
#include "platform/core/Messages.h"
#include "platform/ui/KeyNav.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The item at row k-1 is month k; isLocked and setLocked depend on this order.
const QStringList MonthNames{
    QStringLiteral("Januari"), QStringLiteral("Februari"), QStringLiteral("Maret"),
    QStringLiteral("April"),   QStringLiteral("Mei"),      QStringLiteral("Juni"),
    QStringLiteral("Juli"),    QStringLiteral("Agustus"),  QStringLiteral("September"),
    QStringLiteral("Oktober"), QStringLiteral("Nopember"), QStringLiteral("Desember")};

// Two digits with a leading zero, the form LockClick writes into bulan: 3 gives "03", 11 gives
// "11".
QString monthText(int month)
{
    return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
}

} // namespace

TFrLockPeriod::TFrLockPeriod(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Lock Periode"));
    setFixedSize(319, 334);

    auto *picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));

    Tahun = new QLineEdit(this);
    Tahun->setObjectName(QStringLiteral("Tahun"));
    Tahun->setMaxLength(4);
    Tahun->setAlignment(Qt::AlignRight);
    // Allows only zero to four digits, so the field can be empty or partial while typing; toInt
    // then reads it as 0.
    Tahun->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), Tahun));

    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    for (const QString &name : MonthNames) {
        auto *item = new QListWidgetItem(name, CheckListBox1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }

    // A disabled box that is always ticked, so it only explains what a tick in the list means.
    auto *legend = new QGroupBox(this);
    legend->setEnabled(false);
    auto *legendBox = new QCheckBox(QStringLiteral("Bulan yang di LOCK"), legend);
    legendBox->setChecked(true);
    auto *legendLayout = new QHBoxLayout(legend);
    legendLayout->addWidget(legendBox);

    LockBtn = new QPushButton(QStringLiteral("Lock Periode"), this);
    LockBtn->setAutoDefault(false);
    connect(LockBtn, &QPushButton::clicked, this, &TFrLockPeriod::LockClick);

    auto *yearRow = new QHBoxLayout;
    yearRow->addWidget(picture);
    yearRow->addStretch();
    yearRow->addWidget(new QLabel(QStringLiteral("Tahun"), this));
    yearRow->addWidget(Tahun);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(yearRow);
    layout->addWidget(CheckListBox1);
    layout->addWidget(legend);
    layout->addWidget(LockBtn);
    setTabOrder(Tahun, CheckListBox1);
    setTabOrder(CheckListBox1, LockBtn);

    // Connected before the current year is set below, so the list is filled when the dialog opens.
    connect(Tahun, &QLineEdit::textChanged, this, &TFrLockPeriod::ViewChecked);
    KeyNav::install(this);
    Tahun->setText(QString::number(QDate::currentDate().year()));
    Tahun->setFocus();
}

bool TFrLockPeriod::isLocked(int month) const
{
    return CheckListBox1->item(month - 1)->checkState() == Qt::Checked;
}

void TFrLockPeriod::setLocked(int month, bool locked)
{
    CheckListBox1->item(month - 1)->setCheckState(locked ? Qt::Checked : Qt::Unchecked);
}

void TFrLockPeriod::ViewChecked()
{
    // All ticks are cleared first, so no month from the previous year stays ticked when the new
    // year has fewer locks.
    for (int month = 1; month <= 12; ++month) { setLocked(month, false); }
    Query q(DM->MyStock);
    q.add(QStringLiteral("Select * from dbLockPeriode"));
    q.add(QStringLiteral("Where Tahun=:0"));
    // The year goes through toInt and back to text, the same form LockClick stores; "0202" is
    // queried as "202", and an empty field as "0".
    q.setParam(0, QString::number(Tahun->text().toInt()));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        bool isNumber = false;
        // Bulan is read as text and parsed, and a value that is not a number or lies outside 1..12
        // is skipped rather than ticking a wrong row.
        const int month = q.fieldByName(QStringLiteral("Bulan")).asString().toInt(&isNumber);
        if (isNumber && month >= 1 && month <= 12) { setLocked(month, true); }
    }
}

void TFrLockPeriod::LockClick()
{
    const int tahun = Tahun->text().toInt();
    // The validator allows 0 to 9999, so short years such as 202 are refused here.
    if (tahun < 1900 || tahun > 9999) {
        Messages::info(QStringLiteral("Penulisan Tahun minimal 1900 dan maksimal 9999 !"));
        Tahun->setFocus();
        return;
    }
    const QString tahunText = QString::number(tahun);
    // The whole year at once: a failure leaves the previous locks as they were.
    DbTransaction transaction(DM->MyStock);
    // Called inside the transaction, before any row of the year is touched.
    Guards::holdPeriodLocksExclusively(DM->MyStock);
    // Created before the delete and finished after the inserts but before the commit, so the whole
    // rewrite happens between them inside the same transaction.
    ChangeHistory::PeriodLocksWatch history(DM->MyStock, tahunText);
    Query hapus(DM->MyStock);
    hapus.add(QStringLiteral("Delete FROM dbLockPeriode"));
    hapus.add(QStringLiteral("Where tahun=:0"));
    hapus.setParam(0, tahunText);
    // Deleting the whole year and inserting only the ticked months means an unticked month loses
    // its lock, and a year with nothing ticked is left with no rows.
    hapus.exec();
    Query simpan(DM->MyStock);
    simpan.add(QStringLiteral("Insert into dbLockPeriode(bulan,tahun)"));
    simpan.add(QStringLiteral("values(:0,:1)"));
    // One insert is reused with new parameters for each ticked month; ticking Maret and Juni
    // inserts ("03", year) and ("06", year).
    for (int month = 1; month <= 12; ++month) {
        if (!isLocked(month)) { continue; }
        simpan.setParam(0, monthText(month));
        simpan.setParam(1, tahunText);
        simpan.exec();
    }
    history.finish();
    transaction.commit();
    // Reached only after commit returns.
    accept();
}
