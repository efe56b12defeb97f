#pragma once
// "Backup Data" (SA): copies the whole database into a file the user picks, the proposed name
// carrying the date, while the other workstations go on working; the bar shows the progress.
// Also sets after how many days leaving the program reminds SA of the next backup.
#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

// Its number in the menu (Sistem).
constexpr int BackupCommand = 9;

class TFrBackup : public QDialog {
    Q_OBJECT
public:
    explicit TFrBackup(QWidget *parent = nullptr);

    QLineEdit *NamaFile;
    QPushButton *PilihFile;
    QSpinBox *HariIngat;
    QProgressBar *Kemajuan;
    QPushButton *BackupBtn;
    QLabel *Terakhir;

    // Takes the backup into NamaFile's file; true when it is done.
    bool runBackup();

private:
    void chooseFile();
    void showLastBackup();
    void saveReminderDays();
};
