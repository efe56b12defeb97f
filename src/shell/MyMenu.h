#pragma once
// The list of users with their menu rights: add, edit and remove users. "SA" holds the catalogue
// of every menu entry and can be neither edited nor removed here.
#include "platform/db/Query.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

class TFrSetupMenu : public QDialog {
    Q_OBJECT
public:
    explicit TFrSetupMenu(QWidget *parent = nullptr);

    QTableWidget *DBGrid1;
    QPushButton *TambahBtn;
    QPushButton *KoreksiBtn;
    QPushButton *HapusBtn;
    QPushButton *KeluarBtn;

    // The user of the current row; empty when the list is empty.
    QString currentUser() const;
    // Reads the list again, staying on `user` when it is still there.
    void requery(const QString &user = QString());

private:
    void userMoved();
    void TambahClick();
    void KoreksiClick();
    void HapusClick();

    Query QuUser;
};
