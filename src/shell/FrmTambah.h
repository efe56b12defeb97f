#pragma once
// Adds a user ("Tambah User") or edits one ("Koreksi User") with the menu entries the user may
// use, as a tree of check boxes. The tree of a new user comes from the catalogue of "SA" ("Reset
// Menu"); an edited user's own entries load ticked. Passwords start empty; an edited user's empty
// password keeps the stored one. "&Simpan" writes the user and its menu in one transaction.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TFrTambahMenu : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Tambah, Koreksi };
    TFrTambahMenu(Mode mode, const QString &user, QWidget *parent = nullptr);

    QLineEdit *Nama;
    QLineEdit *Pass;
    QLineEdit *NewPass;
    QTreeWidget *fcTreeView1;
    QCheckBox *PilihSemua;
    QCheckBox *ModeGudang;   // hidden: users are saved with an empty working mode
    QPushButton *ResetBtn;
    QPushButton *SimpanBtn;
    QProgressBar *Gauge;

    Mode mode() const { return m_mode; }
    // The nodes in tree order (a top entry, then the entries under it).
    QList<QTreeWidgetItem *> nodes() const;

private:
    void ViewMenu(const QString &user, bool ticked);
    void ResetMenu();
    void tickAll(bool ticked);
    void nodeChanged(QTreeWidgetItem *node);
    bool CekNama();
    bool CekNewPass();
    bool escapeKey();
    void SimpanClick();

    Mode m_mode;
    QString m_workingMode;   // "GDG"/"OFC" once "Mode Gudang" was clicked
};
