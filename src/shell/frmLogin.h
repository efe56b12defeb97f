#pragma once
// The login dialog: user name (upper case) and password. Accepted by "&Ok", rejected by "&Batal";
// the caller reads NamaUser and KUNCI afterwards. Enter moves to the next control.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrLogin : public QDialog {
    Q_OBJECT
public:
    explicit TfrLogin(QWidget *parent = nullptr);

    QLabel *Judul;
    QLabel *LabelNamaUser;
    QLabel *LabelPassword;
    QLineEdit *NamaUser;
    QLineEdit *KUNCI;
    QPushButton *OkBtn;
    QPushButton *BatalBtn;

protected:
    void showEvent(QShowEvent *event) override;
};
