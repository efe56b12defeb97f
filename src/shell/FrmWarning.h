#pragma once
// Supervisor approval: a supervisor other than the logged-in user types their name and password
// (Approvals). Accepted once they are right, with supervisor() naming who approved; the caller
// records the approval with what it does. "&Batal" closes the dialog as a refusal (rejected).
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
    QLabel *LabelNamaUser;
    QLineEdit *NamaUser;
    QLabel *LabelPassword;
    QLineEdit *KUNCI;
    QPushButton *OkBtn;
    QPushButton *BatalBtn;

    // The supervisor who approved, as stored; empty until the dialog is accepted.
    QString supervisor() const { return m_supervisor; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void OkBtnClick();

    QString m_supervisor;
};
