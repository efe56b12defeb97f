#pragma once
// Supervisor approval before a closed document is opened again: any supervisor's password.
// Accepted when the password is right; "&Batal" closes the dialog as a refusal (rejected).
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFrWarning : public QDialog {
    Q_OBJECT
public:
    explicit TFrWarning(QWidget *parent = nullptr);

    QLabel *LabelTerkunci;
    QLabel *LabelSupervisor;
    QLabel *LabelNamaUser;   // hidden
    QLineEdit *NamaUser;     // hidden
    QLabel *LabelPassword;
    QLineEdit *KUNCI;
    QPushButton *OkBtn;
    QPushButton *BatalBtn;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void OkBtnClick();
};
