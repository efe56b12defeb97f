#pragma once
// The supervisors' approvals as they were recorded (dbPersetujuan), the latest first: when, which
// supervisor approved what for whom, the document and the workstation. A list to read only: the
// records are never changed, so Insert, Enter and Delete do nothing.
#include "shell/ListForm.h"

class QPushButton;

class TFrPersetujuan : public ListForm {
    Q_OBJECT
public:
    explicit TFrPersetujuan(QWidget *parent = nullptr);

    QPushButton *KeluarBtn;

    void Tambah() override {}
    void Koreksi() override {}
    void Hapus() override {}
};
