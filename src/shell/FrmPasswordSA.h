#pragma once
// First start of a new database: SA has no password yet. The new password is typed twice and
// stored as a hash; cancelling leaves SA without one (the program then ends).
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFrPasswordSA : public QDialog {
    Q_OBJECT
public:
    explicit TFrPasswordSA(QWidget *parent = nullptr);

    QLabel *Keterangan;
    QLineEdit *PasswordBaru;
    QLineEdit *UlangiPassword;
    QPushButton *OkBtn;
    QPushButton *BatalBtn;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void OkBtnClick();
    void backTo(QLineEdit *edit);
};
