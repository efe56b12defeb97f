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
    // Another try after a failed login: the name typed before stands, the cursor waits in the
    // password, and "&Ok" is held for `waitMs`.
    void retry(const QString &user, int waitMs);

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
