/*
 * Builds the user dialog's widgets, loads a two-level tree of check boxes from dbFLMEnu rows, and
 * turns the ticked tree back into menu entries on saving. Each node keeps its L1 under OrderRole,
 * so the order read in ViewMenu goes back to Users::saveWithMenu unchanged. Check states set by
 * code are set with the tree's signals blocked, so only the user's own ticks reach nodeChanged,
 * which then ticks the parent too. Nama and NewPass are checked when the focus leaves them and
 * again by SimpanClick, which then checks the password, saves with a progress gauge and accepts.
 */
#include "shell/FrmTambah.h"

#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/Passwords.h"
#include "data/Users.h"
#include "platform/core/Messages.h"
#include "platform/ui/KeyNav.h"
#include "platform/ui/UpperCase.h"
#include "platform/ui/LeaveCheck.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

// Stored as a string and read back with toString() when the entries are saved.
constexpr int OrderRole = Qt::UserRole;   // the node's L1
// The UserID whose rows ResetMenu loads, unticked, as the full list to choose from.
const QString Catalogue = QStringLiteral("Sa");

QLineEdit *passwordEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

} // namespace

TFrTambahMenu::TFrTambahMenu(Mode mode, const QString &user, QWidget *parent)
    : QDialog(parent), m_mode(mode)
{
    setWindowTitle(mode == Mode::Koreksi ? QStringLiteral("Koreksi User") : QStringLiteral("Tambah User"));
    setFixedSize(291, 422);

    Nama = new QLineEdit(this);
    Nama->setObjectName(QStringLiteral("Nama"));
    Nama->setMaxLength(20);
    setUpperCase(Nama);
    Pass = passwordEdit(QStringLiteral("Pass"), this);
    NewPass = passwordEdit(QStringLiteral("NewPass"), this);

    fcTreeView1 = new QTreeWidget(this);
    fcTreeView1->setObjectName(QStringLiteral("fcTreeView1"));
    fcTreeView1->setHeaderHidden(true);
    PilihSemua = new QCheckBox(QStringLiteral("Pilih Semua"), this);
    ModeGudang = new QCheckBox(QStringLiteral("Mode Gudang"), this);
    ModeGudang->hide();
    ResetBtn = new QPushButton(QStringLiteral("Reset Menu"), this);
    SimpanBtn = new QPushButton(QStringLiteral("&Simpan"), this);
    // Not auto-default, so pressing Return in a field does not press either button.
    for (QPushButton *b : {ResetBtn, SimpanBtn}) { b->setAutoDefault(false); }
    Gauge = new QProgressBar(this);
    Gauge->setRange(0, 100);
    Gauge->hide();

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Nama User"), this), 0, 0);
    fields->addWidget(Nama, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Password"), this), 1, 0);
    fields->addWidget(Pass, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Password"), this), 2, 0);
    fields->addWidget(NewPass, 2, 1);
    auto *options = new QHBoxLayout;
    options->addWidget(PilihSemua);
    options->addWidget(ModeGudang);
    options->addStretch();
    options->addWidget(ResetBtn);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Gauge, 1);
    buttons->addStretch();
    buttons->addWidget(SimpanBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(fcTreeView1, 1);
    layout->addLayout(options);
    layout->addLayout(buttons);
    setTabOrder(Nama, Pass);
    setTabOrder(Pass, NewPass);
    setTabOrder(NewPass, fcTreeView1);
    setTabOrder(fcTreeView1, PilihSemua);
    setTabOrder(PilihSemua, ResetBtn);
    setTabOrder(ResetBtn, SimpanBtn);

    connect(fcTreeView1, &QTreeWidget::itemChanged, this, &TFrTambahMenu::nodeChanged);
    connect(PilihSemua, &QCheckBox::toggled, this, &TFrTambahMenu::tickAll);
    // Only a click sets the mode, so until then m_workingMode stays empty and is saved that way.
    connect(ModeGudang, &QCheckBox::clicked, this, [this](bool checked) {
        m_workingMode = checked ? QStringLiteral("GDG") : QStringLiteral("OFC");
    });
    connect(ResetBtn, &QPushButton::clicked, this, &TFrTambahMenu::ResetMenu);
    connect(SimpanBtn, &QPushButton::clicked, this, &TFrTambahMenu::SimpanClick);
    whenLeaving(Nama, [this] { CekNama(); });
    whenLeaving(NewPass, [this] { CekNewPass(); });
    KeyNav::install(this, [this](QKeyEvent *key) { return key->key() == Qt::Key_Escape && escapeKey(); });

    Nama->setText(user);
    // A new user's tree holds whatever rows the given name has, unticked; an edited user's rows
    // come ticked.
    ViewMenu(user, mode == Mode::Koreksi);
    if (mode == Mode::Koreksi) {
        // The name is the key of the edited user and cannot change, which is why CekNama skips
        // this mode.
        Nama->setEnabled(false);
        Pass->setFocus();
    } else {
        Nama->setFocus();
    }
}

QList<QTreeWidgetItem *> TFrTambahMenu::nodes() const
{
    QList<QTreeWidgetItem *> all;
    // Pre-order walk: each top node comes before the nodes under it, the same order in which
    // ViewMenu read the rows.
    for (QTreeWidgetItemIterator it(fcTreeView1); *it; ++it) { all.append(*it); }
    return all;
}

// A top node for every top-level row; every deeper row goes flat under the latest top node.
void TFrTambahMenu::ViewMenu(const QString &user, bool ticked)
{
    Query q(DM->MyStock);
    q.add(QStringLiteral("Select * from dbFLMEnu"));
    q.add(QStringLiteral("Where UserID=:0"));
    q.add(QStringLiteral("Order by UserID,L1"));
    q.setParam(0, user);
    q.open();
    // Without the blocker, each setCheckState below would emit itemChanged and run nodeChanged
    // while loading.
    const QSignalBlocker quiet(fcTreeView1);
    QTreeWidgetItem *top = nullptr;
    for (q.first(); !q.eof(); q.next()) {
        const QString caption = q.fieldByName(QStringLiteral("Caption")).asString();
        const bool nested = q.fieldByName(QStringLiteral("L0")).asInteger() != 0;
        // A nested row that comes before any top row becomes a top node itself. A nested row never
        // becomes `top`, so every level below the first is flattened under the latest top node.
        auto *node = nested && top ? new QTreeWidgetItem(top, {caption})
                                   : new QTreeWidgetItem(fcTreeView1, {caption});
        if (!nested) { top = node; }
        node->setData(0, OrderRole, q.fieldByName(QStringLiteral("L1")).asString());
        node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
        node->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    }
    fcTreeView1->expandAll();
}

void TFrTambahMenu::ResetMenu()
{
    // ViewMenu appends to the tree, so the old nodes must be removed first.
    fcTreeView1->clear();
    ViewMenu(Catalogue, false);
    // If the box was ticked, this fires tickAll(false), which leaves the fresh nodes unticked; if
    // it was clear, no signal fires.
    PilihSemua->setChecked(false);
}

void TFrTambahMenu::tickAll(bool ticked)
{
    // Blocked so that nodeChanged does not run once per node; every node gets the same state
    // anyway.
    const QSignalBlocker quiet(fcTreeView1);
    for (QTreeWidgetItem *node : nodes()) { node->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked); }
}

// An entry is no use without the menu it sits in.
void TFrTambahMenu::nodeChanged(QTreeWidgetItem *node)
{
    // Ticking a child ticks its parent, which emits itemChanged again; the parent is a top node,
    // so that second call stops there. Unticking changes nothing else, and unticking a parent
    // leaves its children ticked.
    if (node->parent() && node->checkState(0) == Qt::Checked) {
        node->parent()->setCheckState(0, Qt::Checked);
    }
}

bool TFrTambahMenu::CekNama()
{
    // When editing, the name field is disabled and the user already exists.
    if (m_mode == Mode::Koreksi) { return true; }
    QString problem;
    if (Nama->text().isEmpty()) {
        problem = QStringLiteral("Nama User harus di isi !");
    } else if (Users::exists(DM->MyStock, Nama->text())) {
        problem = QStringLiteral("User yang Anda masukkan sudah terdaftar !");
    }
    if (problem.isEmpty()) { return true; }
    Messages::info(problem);
    Nama->setFocus();
    return false;
}

bool TFrTambahMenu::CekNewPass()
{
    // Two empty fields count as matching.
    if (NewPass->text() == Pass->text()) { return true; }
    Messages::info(QStringLiteral("Password yang Anda masukkan tidak sama dengan pertama !"));
    NewPass->setFocus();
    return false;
}

// Escape in a password field of a new user starts the user over; anywhere else it closes.
bool TFrTambahMenu::escapeKey()
{
    const QWidget *focus = focusWidget();
    // Returning false leaves Escape to KeyNav's usual handling.
    if (m_mode != Mode::Tambah || (focus != Pass && focus != NewPass)) { return false; }
    Pass->clear();
    NewPass->clear();
    Nama->setFocus();
    return true;
}

void TFrTambahMenu::SimpanClick()
{
    // "&Simpan" can be reached without leaving the fields it depends on.
    if (!CekNama() || !CekNewPass()) { return; }
    // An existing user's empty password keeps the stored one; any password typed must be long enough.
    if (m_mode == Mode::Tambah || !Pass->text().isEmpty()) {
        // refusal gives the reason text, or an empty string when the password is acceptable.
        if (const QString why = Passwords::refusal(Pass->text()); !why.isEmpty()) {
            Messages::info(why);
            Pass->setFocus();
            Pass->selectAll();
            return;
        }
    }
    std::vector<Users::MenuEntry> entries;
    // One entry per node, in tree order, whether ticked or not, with the L1 taken from OrderRole.
    for (QTreeWidgetItem *node : nodes()) {
        entries.push_back({node->text(0), node->data(0, OrderRole).toString(),
                           node->checkState(0) == Qt::Checked});
    }
    // Example: 4 entries give a step of 25, so a callback with done = 2 sets the gauge to 50. Zero
    // entries give 0 instead of a division by zero.
    const double step = entries.empty() ? 0 : 100.0 / double(entries.size());
    Gauge->setValue(0);
    Gauge->show();
    // Runs on every way out of this scope, including an exception from saveWithMenu, so the gauge
    // does not stay visible after saving.
    const auto hideGauge = qScopeGuard([this] {
        Gauge->reset();
        Gauge->hide();
    });
    Users::saveWithMenu(DM->MyStock, Nama->text(), Pass->text(), m_workingMode, MyUser, entries,
                        [this, step](int done) { Gauge->setValue(int(step * done)); });
    // Reached only after saveWithMenu has returned.
    accept();
}
