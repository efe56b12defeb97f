/*
 * Builds the Backup Data dialog and runs one backup. The file field starts with a proposed path in
 * the folder remembered from the last successful backup, and chooseFile lets the user change it.
 * runBackup checks the name, confirms any overwrite, copies the database while a callback feeds
 * the progress bar, then records the time. showLastBackup reads the last-backup time and the
 * reminder days through the MyStock connection, and saveReminderDays writes each spinbox change
 * straight back. The folder is kept in QSettings, not in the database.
 */
#include "shell/FrmBackup.h"

#include "data/Backup.h"
#include "data/MyModul.h"
#include "platform/core/Messages.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyNav.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The folder of the last backup is offered again; the first time, the home folder.
const QString FolderKey = QStringLiteral("backup/folder");

// Joins the remembered folder (the home folder when none is stored) with the name
// Backup::proposedFileName builds from the database URL and today's date; QDir::filePath only
// joins, so a stored folder that no longer exists is still offered.
QString proposedPath()
{
    const QString folder = QSettings().value(FolderKey, QDir::homePath()).toString();
    return QDir(folder).filePath(Backup::proposedFileName(DM->MyStock.url(), QDate::currentDate()));
}

} // namespace

TFrBackup::TFrBackup(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Backup Data"));
    setMinimumWidth(520);

    auto *database = new QLabel(DM->MyStock.url().toString(), this);
    database->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Terakhir = new QLabel(this);
    Terakhir->setObjectName(QStringLiteral("Terakhir"));

    // Shown with native separators, so a stored C:/x reads C:\x on Windows; chooseFile and
    // runBackup convert back with fromNativeSeparators before using the text.
    NamaFile = new QLineEdit(QDir::toNativeSeparators(proposedPath()), this);
    NamaFile->setObjectName(QStringLiteral("NamaFile"));
    PilihFile = new QPushButton(QStringLiteral("..."), this);
    PilihFile->setAutoDefault(false);
    PilihFile->setFixedWidth(32);
    connect(PilihFile, &QPushButton::clicked, this, &TFrBackup::chooseFile);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(NamaFile);
    fileRow->addWidget(PilihFile);

    HariIngat = new QSpinBox(this);
    HariIngat->setObjectName(QStringLiteral("HariIngat"));
    // 0 to 365 days; at 0 the spinbox shows the special text in place of a number.
    HariIngat->setRange(0, 365);
    HariIngat->setSuffix(QStringLiteral(" hari"));
    HariIngat->setSpecialValueText(QStringLiteral("tidak diingatkan"));

    Kemajuan = new QProgressBar(this);
    Kemajuan->setRange(0, 100);
    Kemajuan->setValue(0);

    BackupBtn = new QPushButton(QStringLiteral("&Backup"), this);
    BackupBtn->setAutoDefault(false);
    connect(BackupBtn, &QPushButton::clicked, this, &TFrBackup::runBackup);
    auto *close = new QPushButton(QStringLiteral("&Tutup"), this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BackupBtn);
    buttons->addWidget(close);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Database"), database);
    form->addRow(QStringLiteral("Backup terakhir"), Terakhir);
    form->addRow(QStringLiteral("File backup"), fileRow);
    form->addRow(QStringLiteral("Ingatkan setelah"), HariIngat);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Kemajuan);
    layout->addLayout(buttons);

    // Called before the valueChanged connection below exists, so loading the stored days into the
    // spinbox does not immediately write them back.
    showLastBackup();
    connect(HariIngat, &QSpinBox::valueChanged, this, &TFrBackup::saveReminderDays);
    KeyNav::install(this);
    NamaFile->setFocus();
}

// An invalid last time means no backup has been recorded, which shows "belum pernah". A read
// failure is reported and leaves the label and spinbox as they were.
void TFrBackup::showLastBackup()
{
    try {
        const Backup::Reminder reminder = Backup::reminder(DM->MyStock);
        Terakhir->setText(reminder.last.isValid() ? reminder.last.toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                                                  : QStringLiteral("belum pernah"));
        HariIngat->setValue(reminder.days);
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = QStringLiteral("TFrBackup: backup terakhir"), .work = DbError::Work::Read});
    }
}

// Runs on each change of the spinbox value, so stepping from 7 to 10 writes 8, 9 and 10 in turn.
// On a failure the spinbox keeps the new value.
void TFrBackup::saveReminderDays()
{
    try {
        Backup::setReminderDays(DM->MyStock, HariIngat->value());
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = QStringLiteral("TFrBackup: hari pengingat")});
    }
}

// Opens at the folder and name now in NamaFile, so a typed path is honoured. AnyFile in save mode
// allows a file that does not exist yet, and cancelling or selecting nothing leaves NamaFile
// unchanged.
void TFrBackup::chooseFile()
{
    QFileDialog dialog(this, QStringLiteral("File Backup"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QFileInfo current(QDir::fromNativeSeparators(NamaFile->text()));
    dialog.setDirectory(current.absolutePath());
    dialog.selectFile(current.fileName());
    if (execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) { return; }
    NamaFile->setText(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
}

// Returns false without copying when the name is empty or names a folder, when the user declines
// replacing an existing file, or when DbError is thrown. The remembered folder and the label
// change only on success.
bool TFrBackup::runBackup()
{
    const QString file = QDir::fromNativeSeparators(NamaFile->text().trimmed());
    if (file.isEmpty() || QFileInfo(file).isDir()) {
        Messages::info(QStringLiteral("Nama file backup belum diisi !"));
        NamaFile->setFocus();
        return false;
    }
    if (QFileInfo::exists(file) && !Messages::ask(QStringLiteral("File %1 sudah ada. Ganti ?").arg(QDir::toNativeSeparators(file)))) {
        return false;
    }
    // The whole dialog is disabled while copying, and processEvents below excludes user input, so
    // no second backup can start; only repaints such as the bar's progress are handled.
    setEnabled(false);
    Kemajuan->setValue(0);
    try {
        // The callback gets a percentage on the bar's 0..100 range; for example, 40 fills the bar
        // to 40.
        Backup::backup(DM->MyStock.url(), file, [this](int percent) {
            Kemajuan->setValue(percent);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        // Reached only when the copy returns without throwing, so a failed copy is never shown as
        // the last backup.
        Backup::recordBackup(DM->MyStock, QDateTime::currentDateTime());
    } catch (const DbError &e) {
        // The catch returns early, so it must re-enable the dialog itself.
        setEnabled(true);
        Messages::dbFailure(e, {.place = QStringLiteral("TFrBackup: backup")});
        return false;
    }
    setEnabled(true);
    // Stored only after success, so the next proposedPath offers the folder that worked.
    QSettings().setValue(FolderKey, QFileInfo(file).absolutePath());
    showLastBackup();
    Messages::info(QStringLiteral("Backup selesai: %1").arg(QDir::toNativeSeparators(file)));
    return true;
}
