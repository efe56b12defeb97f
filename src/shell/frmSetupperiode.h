#pragma once
// The working period of the logged-in user: month and year, checked on leaving each field. "Ok"
// stores them in dbPeriode ("03", "2015"), updates the globals and the status bar and closes every
// open MDI child, so that no document window keeps numbers or dates of the old period.
#include <QDialog>

class QLineEdit;
class QPushButton;

class TfrSetUpPeriode : public QDialog {
    Q_OBJECT
public:
    explicit TfrSetUpPeriode(QWidget *parent = nullptr);

    QLineEdit *Bulan;
    QLineEdit *Tahun;
    QPushButton *OkBtn;

private:
    void ViewPeriode();
    bool CekBulan();
    bool CekTahun();
    void OkClick();
};
