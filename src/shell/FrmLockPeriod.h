#pragma once
// The locked months of one year: the list shows the year's months ticked from dbLockPeriode and
// follows every change of the year; "Lock Periode" rewrites that year's locks as ticked.
#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

class TFrLockPeriod : public QDialog {
    Q_OBJECT
public:
    explicit TFrLockPeriod(QWidget *parent = nullptr);

    QLineEdit *Tahun;
    QListWidget *CheckListBox1;
    QPushButton *LockBtn;

    // Month k (1..12) is ticked.
    bool isLocked(int month) const;
    void setLocked(int month, bool locked);

private:
    void ViewChecked();
    void LockClick();
};
