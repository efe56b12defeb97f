/*
 * Input dialog for basic items, tied to the item list that opens it. A list row comes in through
 * loadRow, which fills the widgets by way of BasicItem::fromRow and setItem. On save, item()
 * gathers the widgets back and passes them to m_list.UpdateDataBrg. It passes 'I' when
 * m_list.EntryMode is 1 (adding) and 'U' otherwise. The code, group and sub-group are checked when
 * focus leaves them, except when focus goes to one of the three buttons; Simpan runs the same
 * checks again. After a save in add mode the dialog clears for the next item; in edit mode it
 * records SavedCode and closes.
 */
#include "items/FrmSubBarang.h"

#include "items/ItemTaxBox.h"

#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/MyProcedure.h"
#include "lookup/CodeField.h"
#include "platform/core/Messages.h"
#include "platform/db/DbError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyNav.h"
#include "platform/ui/LeaveCheck.h"
#include "platform/ui/NumEdit.h"
#include "platform/ui/UpperCase.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

} // namespace

// With no parent given, the list becomes the parent. m_list is a reference, so the list must
// outlive the dialog.
TfrSubBarang::TfrSubBarang(TFrItemList &list, QWidget *parent) : TfrItemDialog(parent ? parent : &list), m_list(list)
{
    setWindowTitle(QStringLiteral("Input Master Barang"));

    // The code fields are set to upper case; the name keeps the case as typed.
    KodeBrg = edit(this, "KodeBrg", 20);
    setUpperCase(KodeBrg);
    NamaBrg = edit(this, "NamaBrg", 40);
    Kodegrp = edit(this, "Kodegrp", 20);
    setUpperCase(Kodegrp);
    // The caption starts as "[]", the same text setCaption gives an empty name, so Clear and
    // construction agree.
    Label25 = new QLabel(QStringLiteral("[]"), this);
    KodeSubGrp = edit(this, "KodeSubGrp", 20);
    setUpperCase(KodeSubGrp);
    Label26 = new QLabel(QStringLiteral("[]"), this);
    // Unit 1 and its content are read-only here and change only through loadRow, Ambil Data or
    // Clear. The prices stay editable.
    ssat1 = edit(this, "ssat1", 5);
    ssat1->setReadOnly(true);
    iisi1 = number(this, "iisi1");
    iisi1->setReadOnly(true);
    hrg1 = number(this, "hrg1");
    hrgbeli1 = number(this, "hrgbeli1");
    // The average price, date, month and year are display fields. loadRow fills them, Clear blanks
    // them, and item() never reads them.
    hargaavg = display(this, "hargaavg", 30);
    tglavg = display(this, "tglavg", 30);
    bulanavg = display(this, "bulanavg", 30);
    tahunavg = display(this, "tahunavg", 30);

    // Kept for the procedure: an edit writes them back as the list loaded them.
    ssat2 = edit(this, "ssat2", 5);
    ssat3 = edit(this, "ssat3", 5);
    iisi2 = number(this, "iisi2");
    iisi3 = number(this, "iisi3");
    hrgbeli2 = number(this, "hrgbeli2");
    hrgbeli3 = number(this, "hrgbeli3");
    hrg2 = number(this, "hrg2");
    hrg3 = number(this, "hrg3");
    QntMin = number(this, "QntMin");
    QntMax = number(this, "QntMax");
    DiskonToko = number(this, "DiskonToko");
    Perkiraan = edit(this, "Perkiraan", 15);
    CheckBox1 = new QCheckBox(QStringLiteral("Tidak Aktif"), this);
    // The hidden widgets keep their values, and item() reads them back with the visible ones.
    for (QWidget *hidden : std::initializer_list<QWidget *>{ssat2, ssat3, iisi2, iisi3, hrgbeli2, hrgbeli3, hrg2, hrg3, QntMin,
                                                             QntMax, DiskonToko, Perkiraan, CheckBox1}) {
        hidden->hide();
    }

    BitBtn1 = new QPushButton(QStringLiteral("&Simpan"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Batal"), this);
    SpeedButton1 = new QPushButton(QStringLiteral("&Ambil Data"), this);
    // Ambil Data takes no focus, so clicking it does not move focus out of a field and fires no
    // exit check.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);

    auto *form = new QFormLayout;
    // The caption gets stretch 1, so the name label takes the spare width beside the code field.
    auto withCaption = [this](QLineEdit *field, QLabel *caption) {
        auto *row = new QHBoxLayout;
        row->addWidget(field);
        row->addWidget(caption, 1);
        return row;
    };
    form->addRow(QStringLiteral("Kode"), KodeBrg);
    form->addRow(QStringLiteral("Nama Barang"), NamaBrg);
    form->addRow(QStringLiteral("Kode Group"), withCaption(Kodegrp, Label25));
    form->addRow(QStringLiteral("Kode Sub Group"), withCaption(KodeSubGrp, Label26));

    auto *units = new QGridLayout;
    // The empty first title sits above the column that holds the unit number "1".
    const QStringList titles{"", "Satuan", "Isi", "Harga Jual", "Harga Beli"};
    for (int c = 0; c < titles.size(); ++c) { units->addWidget(new QLabel(titles[c], this), 0, c); }
    units->addWidget(new QLabel(QStringLiteral("1"), this), 1, 0);
    units->addWidget(ssat1, 1, 1);
    units->addWidget(iisi1, 1, 2);
    units->addWidget(hrg1, 1, 3);
    units->addWidget(hrgbeli1, 1, 4);

    auto *averages = new QGroupBox(this);
    auto *averageForm = new QFormLayout(averages);
    averageForm->addRow(QStringLiteral("Harga Beli Rerata"), hargaavg);
    averageForm->addRow(QStringLiteral("Tanggal Rerata"), tglavg);
    averageForm->addRow(QStringLiteral("Stok Bulan "), bulanavg);
    averageForm->addRow(QStringLiteral("Stok Tahun"), tahunavg);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(SpeedButton1);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(units);
    layout->addWidget(averages);
    Pajak = new ItemTaxBox(this);
    layout->addWidget(Pajak);
    layout->addStretch();
    layout->addLayout(buttons);
    // Tab order skips the display-only and hidden fields; it runs through the tax box's three
    // controls before the buttons.
    setTabChain({KodeBrg, NamaBrg, Kodegrp, KodeSubGrp, ssat1, iisi1, hrg1, hrgbeli1, Pajak->JenisPajak, Pajak->KodePajak, Pajak->Mewah,
                 BitBtn1, BitBtn2});

    connect(BitBtn1, &QPushButton::clicked, this, &TfrSubBarang::Simpan);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QPushButton::clicked, this, &TfrSubBarang::AmbilData);
    // KodeBrg is enabled only in add mode (see showEvent), so an edit never checks the code for
    // duplicates.
    whenLeaving(KodeBrg, [this] {
        if (KodeBrg->isEnabled() && !leftForButton()) { KodeBrgExit(); }
    });
    whenLeaving(Kodegrp, [this] {
        if (!leftForButton()) { KodegrpExit(); }
    });
    whenLeaving(KodeSubGrp, [this] {
        if (!leftForButton()) { KodeSubGrpExit(); }
    });
    KeyNav::install(this);
    // Clearing at construction starts the fields from a default BasicItem and shows "[]" in both
    // captions.
    Clear();
    // The width is at least 520 pixels, or the layout's preferred width if that is larger.
    resize(std::max(520, sizeHint().width()), sizeHint().height());
}

void TfrSubBarang::showEvent(QShowEvent *event)
{
    TfrItemDialog::showEvent(event);
    centerOnScreen(*this);
    // An item's code cannot change: an edit starts in the name.
    const bool adding = m_list.EntryMode == 1;
    KodeBrg->setEnabled(adding);
    if (adding) {
        KodeBrg->setFocus();
    } else {
        NamaBrg->setFocus();
    }
}

// Simpan, Batal and Ambil Data run their own checks (or none); leaving for them checks nothing.
bool TfrSubBarang::leftForButton() const
{
    // Compares the widget holding focus now with the three buttons; any other widget, or none,
    // counts as leaving for a field.
    QWidget *now = QApplication::focusWidget();
    return now == BitBtn1 || now == BitBtn2 || now == SpeedButton1;
}

// ---- fields and the item ---------------------------------------------------------------------

BasicItem TfrSubBarang::item() const
{
    BasicItem i;
    i.kodeBrg = KodeBrg->text();
    i.namaBrg = NamaBrg->text();
    i.kodeGrp = Kodegrp->text();
    i.kodeSubGrp = KodeSubGrp->text();
    // Each three-slot array takes slot 0 from the visible unit-1 widgets and slots 1 and 2 from
    // the hidden ones.
    i.sat = {ssat1->text(), ssat2->text(), ssat3->text()};
    i.isi = {iisi1->value(), iisi2->value(), iisi3->value()};
    i.hrgBeli = {hrgbeli1->value(), hrgbeli2->value(), hrgbeli3->value()};
    i.hrgJual = {hrg1->value(), hrg2->value(), hrg3->value()};
    i.qntMin = QntMin->value();
    i.qntMax = QntMax->value();
    i.perkiraan = Perkiraan->text();
    i.inactive = CheckBox1->isChecked();
    return i;
}

void TfrSubBarang::setItem(const BasicItem &i)
{
    KodeBrg->setText(i.kodeBrg);
    NamaBrg->setText(i.namaBrg);
    Kodegrp->setText(i.kodeGrp);
    KodeSubGrp->setText(i.kodeSubGrp);
    // Index k maps to unit k+1, the same order item() uses, so a load followed by a save
    // round-trips all three units.
    const std::array<QLineEdit *, 3> sat{ssat1, ssat2, ssat3};
    const std::array<NumEdit *, 3> isi{iisi1, iisi2, iisi3}, beli{hrgbeli1, hrgbeli2, hrgbeli3}, jual{hrg1, hrg2, hrg3};
    for (size_t k = 0; k < 3; ++k) {
        sat[k]->setText(i.sat[k]);
        isi[k]->setValue(i.isi[k]);
        beli[k]->setValue(i.hrgBeli[k]);
        jual[k]->setValue(i.hrgJual[k]);
    }
    QntMin->setValue(i.qntMin);
    QntMax->setValue(i.qntMax);
    Perkiraan->setText(i.perkiraan);
    CheckBox1->setChecked(i.inactive);
}

void TfrSubBarang::loadRow(const DataSet &row)
{
    // The group and sub-group names come from the row's NamaGrp and NamaSubGrp columns, with no
    // lookup, so no check runs on load.
    setItem(BasicItem::fromRow(row));
    setCaption(Label25, row.fieldByName(QStringLiteral("NamaGrp")).asString());
    setCaption(Label26, row.fieldByName(QStringLiteral("NamaSubGrp")).asString());
    // The values are formatted with the same format strings a grid would use: ",0.00" for the
    // price and "dd/mm/yyyy" for the date.
    hargaavg->setText(DataSetModel::displayText(row.fieldByName(QStringLiteral("HrgAvg")).value(), QStringLiteral(",0.00")));
    tglavg->setText(DataSetModel::displayText(row.fieldByName(QStringLiteral("TglAvg")).value(), QStringLiteral("dd/mm/yyyy")));
    bulanavg->setText(row.fieldByName(QStringLiteral("BulanAvg")).asString());
    tahunavg->setText(row.fieldByName(QStringLiteral("TahunAvg")).asString());
    Pajak->load(row);
}

void TfrSubBarang::setCaption(QLabel *caption, const QString &name)
{
    // For example, "Makanan" becomes "[ Makanan ]", and an empty name gives "[]".
    caption->setText(name.isEmpty() ? QStringLiteral("[]") : QStringLiteral("[ ") + name + QStringLiteral(" ]"));
}

void TfrSubBarang::Clear()
{
    // The average fields and the tax box are not part of BasicItem, so they are cleared
    // separately.
    setItem(BasicItem{});
    for (QLineEdit *e : {hargaavg, tglavg, bulanavg, tahunavg}) { e->clear(); }
    Pajak->clear();
    setCaption(Label25, QString());
    setCaption(Label26, QString());
}

// ---- checks ----------------------------------------------------------------------------------

bool TfrSubBarang::KodeBrgExit()
{
    QString message;
    // The emptiness test comes first, so CariKode never runs with an empty code.
    if (KodeBrg->text().isEmpty()) {
        message = QStringLiteral("Kode Barang Harus di Isi dulu !");
    } else if (CariKode(QStringLiteral("dbbarang"), QStringLiteral("KodeBrg"), KodeBrg->text())) {
        message = QStringLiteral("Kode Barang sudah ada !");
    }
    // On success nothing is shown. On failure one message is shown and focus returns to the code,
    // so the user stays on it.
    if (message.isEmpty()) { return true; }
    Messages::info(message);
    KodeBrg->setFocus();
    return false;
}

bool TfrSubBarang::KodegrpExit()
{
    // The table, column and mode select the lookup that CodeField runs; the column name is used as
    // spelled.
    return checkMaster(Kodegrp, Label25, {.table = QStringLiteral("dbgroup"), .column = QStringLiteral("KOdeGrp"), .mode = 2},
                       QStringLiteral("NamaGrp"));
}

bool TfrSubBarang::KodeSubGrpExit()
{
    return checkMaster(KodeSubGrp, Label26, {.table = QStringLiteral("dbSubgroup"), .column = QStringLiteral("KOdeSubGrp"), .mode = 3},
                       QStringLiteral("NamaSubGrp"));
}

// A group or sub-group code must name a row: a typed code found is taken as stored, with its name
// beside it; otherwise the lookup opens with the typed text, and a cancel returns to the field.
bool TfrSubBarang::checkMaster(QLineEdit *field, QLabel *caption, const CodeField &code, const QString &nameColumn)
{
    const bool taken = code.enter(this, field->text(), [&](const DataSet &row) {
        field->setText(code.codeOf(row));
        setCaption(caption, row.fieldByName(nameColumn).asString());
    });
    // A failed or cancelled lookup puts focus back on the field, and the false result stops
    // Simpan.
    if (!taken) { field->setFocus(); }
    return taken;
}

// ---- Simpan and Ambil Data -------------------------------------------------------------------

void TfrSubBarang::Simpan()
{
    // A click on Simpan skips the exit checks: they run here again, in entry order.
    const bool adding = m_list.EntryMode == 1;
    // The checks run in entry order and stop at the first failure, so at most one message appears.
    // For example, when adding with an empty code, KodeBrgExit complains and the group is never
    // checked. In edit mode the code check is skipped.
    if ((adding && !KodeBrgExit()) || !KodegrpExit() || !KodeSubGrpExit() || !Pajak->check()) { return; }
    // The code is taken before saving because Clear empties the field in add mode.
    const QString code = KodeBrg->text();
    // If the list's update fails, the dialog stays open with the fields as typed.
    if (!m_list.UpdateDataBrg(adding ? u'I' : u'U', item())) { return; }
    // The tax row is saved after the item row. If it fails, the dialog stays open even though the
    // item row has already been written.
    if (!Pajak->save(kindInfo(ItemKind::Basic).jenisBrg, code)) { return; }
    if (adding) {
        // In add mode the list moves to the new code and the dialog stays open, cleared, for the
        // next item.
        m_list.LocateCode(code);
        Clear();
        KodeBrg->setFocus();
        return;
    }
    // In edit mode the list gets the saved code through SavedCode before the dialog closes with
    // OK.
    m_list.SavedCode = code;
    accept();
}

void TfrSubBarang::AmbilData()
{
    // Opens the mode-701 lookup with no starting text. A chosen row overwrites the name, group,
    // sub-group, unit 1, content and both unit-1 prices. The code, captions and tax box are left
    // as they are.
    CodeField{.mode = 701}.pick(this, {}, [this](const DataSet &row) {
        NamaBrg->setText(row.fieldByName(QStringLiteral("namabrg")).asString());
        Kodegrp->setText(row.fieldByName(QStringLiteral("kodegrp")).asString());
        KodeSubGrp->setText(row.fieldByName(QStringLiteral("kodesubgrp")).asString());
        ssat1->setText(row.fieldByName(QStringLiteral("sat_1")).asString());
        iisi1->setValue(row.fieldByName(QStringLiteral("isi1")).asDecimal());
        hrgbeli1->setValue(row.fieldByName(QStringLiteral("hrgbeli_1")).asDecimal());
        hrg1->setValue(row.fieldByName(QStringLiteral("hrgjual_1")).asDecimal());
    });
}
