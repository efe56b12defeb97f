/*
 * Defines the five master descriptors that drive TFrMasterList and TFrSubMaster. Each one gives
 * window creation, the list query and columns, the stored procedure with its field-to-parameter
 * map, the columns copied for Koreksi, the report layout and the dialog's shape. masterKinds
 * builds them once into a static array on first use. masterKind finds one by id, and
 * registerMasterWindows hands each menu number to WindowRegistry.
 */
#include "masters/MasterKinds.h"

#include "data/procedures/MasterProcedures.h"
#include "masters/FrmController.h"
#include "masters/FrmCustomer.h"
#include "masters/FrmGroup.h"
#include "masters/FrmSGroup.h"
#include "masters/FrmSSubGroup.h"
#include "masters/FrmSubController.h"
#include "masters/FrmSubCustomer.h"
#include "masters/FrmSubGroup.h"
#include "masters/FrmSubSupplier.h"
#include "masters/FrmSupplier.h"

using report::Orientation;
using report::PageSetup;
using report::Paper;

namespace {

// What a partner's dialog sends besides the choice; Sp_Customer adds its credit fields.
QList<FieldParam> partnerSaveParams()
{
    using namespace PartnerParam;
    // Each entry pairs a dialog field with the PartnerParam position it is sent to. The three
    // partner kinds share these seven. Toleransi has no visible edit and is sent as 0.
    // setSaveParams blanks every later parameter first, so a parameter not listed here still goes
    // as "" or 0.
    return {{SubField::Kode, KodeCust}, {SubField::Nama, NamaCust}, {SubField::Alamat, Alamat},
            {SubField::Kota, Kota},     {SubField::Telpon, Telpon}, {SubField::Fax, Fax},
            {SubField::Toleransi, Toleransi}};
}

// The buyer's tax identity: its parameters of Sp_Customer and its columns.
QList<FieldParam> buyerTaxParams()
{
    using namespace PartnerParam;
    // Sent only by customers; the values come from TFrSubCustomer::value, so texts are trimmed and
    // the combos give their stored codes.
    return {{SubField::JenisID, JenisID}, {SubField::NoID, NoID}, {SubField::TKU, TKU}, {SubField::Email, Email},
            {SubField::Negara, KodeNegara}, {SubField::KodeTransaksi, KodeTransaksi}, {SubField::InfoTambahan, InfoTambahan},
            {SubField::KodeFasilitas, KodeFasilitas}};
}

QList<FieldCopy> buyerTaxCopy()
{
    // Column names read on Koreksi; the KodeNegara column fills SubField::Negara.
    return {{"JenisID", SubField::JenisID}, {"NoID", SubField::NoID}, {"TKU", SubField::TKU}, {"Email", SubField::Email},
            {"KodeNegara", SubField::Negara}, {"KodeTransaksi", SubField::KodeTransaksi}, {"InfoTambahan", SubField::InfoTambahan},
            {"KodeFasilitas", SubField::KodeFasilitas}};
}

// Shared by groups and sub-groups: both procedures take only the code and the name, at the
// GroupParam positions.
const QList<FieldParam> groupSaveParams{{SubField::Kode, GroupParam::Kode}, {SubField::Nama, GroupParam::Nama}};

QList<FieldCopy> contactCopy(const char *code, const char *name)
{
    // Only the code and name columns differ between partner kinds; for example
    // contactCopy("KodeSupp", "NamaSupp") gives six copies, four of them the same contact columns
    // every time.
    return {{QLatin1String(code), SubField::Kode}, {QLatin1String(name), SubField::Nama},
            {"Alamat", SubField::Alamat}, {"Kota", SubField::Kota}, {"telpon", SubField::Telpon},
            {"Fax", SubField::Fax}};
}

// Shared by the customer and supplier reports; controllers give their own A4 portrait page inline.
const PageSetup partnerPage{.paper = Paper::A4, .orientation = Orientation::Landscape, .margins = {}};
// Shared by the group and sub-group reports, with the left margin wider than the right.
const PageSetup groupPage{.paper = Paper::Letter, .orientation = Orientation::Portrait,
                          .margins = {.left = 20.8, .right = 10.35}};

// Customers, menu 14: the grid shows seven dbCustomer columns including NPWP and is searched by
// name. Their saves send the partner parameters plus NPWP, JatuhTempo, Plafond and the eight tax
// parameters, and Koreksi copies the same set back from the row.
MasterKind customers()
{
    // The dialog shows contact and credit fields. Ambil Data uses lookup mode 704, reads the
    // picked kodecust again from dbCustomer and copies eight details but not the code.
    return {
        .id = MasterId::Customer,
        .menuNumber = 14,
        .windowMode = WindowRegistry::Kind::Child,
        .create = []() -> TFrMasterList * { return new TFrCustomer; },
        .createDialog = [](TFrMasterList &list) -> TFrSubMaster * { return new TFrSubCustomer(list); },
        .list = {
            .caption = "Customer",
            .heading = "Daftar Customer",
            .listSql = {"Select * from dbCustomer", "order by kodeCust"},
            .columns = {{"KODECUST", 15, "Kode"}, {"NAMACUST", 40, "Nama Customer"}, {"ALAMAT", 50, "Alamat"},
                        {"KOTA", 30, "Kota"}, {"TELPON", 25, "Telpon"}, {"FAX", 25, "Fax"}, {"NPWP", 25, "NPWP"}},
            .searchField = "namaCust",
            .codeField = "KodeCust",
            .nameField = "NamaCust"
        },
        .emptyMessage = "Data Customer Kosong !",
        .failureMessage = "Proses Gagal !, Customer Berkaitan dengan transaksi",
        .procedure = spCustomer(),
        .saveParams = partnerSaveParams() + QList<FieldParam>{{SubField::Npwp, PartnerParam::NPWP},
                                                              {SubField::JatuhTempo, PartnerParam::JatuhTempo},
                                                              {SubField::Plafond, PartnerParam::Plafond}}
                      + buyerTaxParams(),
        .editCopy = contactCopy("KodeCust", "NamaCust") + QList<FieldCopy>{{"JatuhTempo", SubField::JatuhTempo},
                                                                          {"plafond", SubField::Plafond},
                                                                          {"npwp", SubField::Npwp}}
                    + buyerTaxCopy(),
        .report = {.page = partnerPage,
                   .title = "LAPORAN MASTER CUSTOMER",
                   .columns = {{"KODE", "KODECUST", 25}, {"NAMA CUSTOMER", "NAMACUST", 60}, {"ALAMAT", "ALAMAT", 80},
                               {"KOTA", "KOTA", 40}, {"TELPON", "TELPON", 40}, {"FAX", "FAX"}}},
        .dialog = {.codeLabel = "Kode Customer",
                   .nameLabel = "Nama Customer",
                   .contact = SubMasterKind::Contact::Shown,
                   .creditFields = true,
                   .toleransi = true,
                   .existTable = "dbCustomer",
                   .existColumn = "KodeCust",
                   .ambil = {.mode = 704,
                             .codeColumn = "kodecust",
                             .copy = {{"namacust", SubField::Nama}, {"alamat", SubField::Alamat},
                                      {"kota", SubField::Kota}, {"telpon", SubField::Telpon}, {"fax", SubField::Fax},
                                      {"jatuhtempo", SubField::JatuhTempo}, {"plafond", SubField::Plafond},
                                      {"npwp", SubField::Npwp}}}},
    };
}

// Suppliers, menu 15: the same shape as customers without credit or tax. Only the seven partner
// parameters are sent, the dialog has no JatuhTempo, Plafond or npwp edits, and the grid is
// searched by name.
MasterKind suppliers()
{
    // Ambil Data uses lookup mode 705 and re-reads the picked kodesupp from dbSupplier before
    // copying the contact details.
    return {
        .id = MasterId::Supplier,
        .menuNumber = 15,
        .windowMode = WindowRegistry::Kind::Child,
        .create = []() -> TFrMasterList * { return new TFrSupplier; },
        .createDialog = [](TFrMasterList &list) -> TFrSubMaster * { return new TFrSubSupplier(list); },
        .list = {
            .caption = "Supplier",
            .heading = "Daftar Supplier",
            .listSql = {"Select * from dbSupplier", "order by kodeSupp"},
            .columns = {{"KODESUPP", 10, "Kode"}, {"NAMASUPP", 29, "Nama"}, {"ALAMAT", 50, "Alamat"},
                        {"KOTA", 30, "Kota"}, {"TELPON", 25, "Telpon"}, {"FAX", 25, "Fax"}},
            .searchField = "NamaSupp",
            .codeField = "KodeSupp",
            .nameField = "NamaSupp"
        },
        .emptyMessage = "Data Supplier Kosong !",
        .failureMessage = "Proses Gagal !, Supplier Berkaitan dengan transaksi",
        .procedure = spSupplier(),
        .saveParams = partnerSaveParams(),
        .editCopy = contactCopy("KodeSupp", "NamaSupp"),
        .report = {.page = partnerPage,
                   .title = "LAPORAN MASTER SUPPLIER",
                   .columns = {{"KODE", "KODESUPP", 25}, {"NAMA SUPPLIER", "NAMASUPP", 60}, {"ALAMAT", "ALAMAT", 80},
                               {"KOTA", "KOTA", 40}, {"TELPON", "TELPON", 40}, {"FAX", "FAX"}}},
        .dialog = {.codeLabel = "Kode Supplier",
                   .nameLabel = "Nama Supplier",
                   .contact = SubMasterKind::Contact::Shown,
                   .toleransi = true,
                   .existTable = "dbSupplier",
                   .existColumn = "KodeSupp",
                   .ambil = {.mode = 705,
                             .codeColumn = "kodesupp",
                             .copy = {{"namasupp", SubField::Nama}, {"alamat", SubField::Alamat},
                                      {"kota", SubField::Kota}, {"telpon", SubField::Telpon},
                                      {"fax", SubField::Fax}}}},
    };
}

// Controllers, menu 19: the grid and report show only the code and name, but the partner
// parameters and contact copy still apply.
MasterKind controllers()
{
    // The contact edits are Hidden, so they exist and are sent and copied without showing. The
    // report leaves out the page label.
    return {
        .id = MasterId::Controller,
        .menuNumber = 19,
        .windowMode = WindowRegistry::Kind::Child,
        .create = []() -> TFrMasterList * { return new TFrController; },
        .createDialog = [](TFrMasterList &list) -> TFrSubMaster * { return new TFrSubController(list); },
        .list = {
            .caption = "Controller",
            .heading = "Daftar Controller",
            .listSql = {"Select * from dbController", "order by kodeController"},
            .columns = {{"KODEController", 20, "Kode"}, {"NAMAController", 60, "Nama Controller"}},
            .searchField = "NamaController",
            .codeField = "KodeController",
            .nameField = "NamaController"
        },
        .emptyMessage = "Data Controller Kosong !",
        .failureMessage = "Proses Gagal !, Controller Berkaitan dengan transaksi",
        .procedure = spController(),
        .saveParams = partnerSaveParams(),
        .editCopy = contactCopy("KodeController", "NamaController"),
        .report = {.page = {.paper = Paper::A4, .orientation = Orientation::Portrait, .margins = {}},
                   .title = "LAPORAN MASTER CONTROLLER",
                   .columns = {{"KODE", "KODEController", 40}, {"NAMA CONTROLLER", "NAMAController"}},
                   .pageLabel = false},
        .dialog = {.codeLabel = "Kode Controller",
                   .nameLabel = "Nama Controller",
                   .contact = SubMasterKind::Contact::Hidden,
                   .toleransi = true,
                   .existTable = "dbController",
                   .existColumn = "KodeController"},
    };
}

// Groups, menu 11: the grid is searched by code rather than by name. The print button reads
// "&Cetak", and the firm line is read at first show.
MasterKind groups()
{
    // The dialog names its edits KodeGrp and NamaGrp, with names up to 100 characters and no
    // contact or credit rows. Ambil Data uses mode 702 without a code column, so namagrp is copied
    // straight from the picked row.
    return {
        .id = MasterId::Group,
        .menuNumber = 11,
        .windowMode = WindowRegistry::Kind::Child,
        .create = []() -> TFrMasterList * { return new TFrGroup; },
        .createDialog = [](TFrMasterList &list) -> TFrSubMaster * { return new TFrSubGroup(list); },
        .list = {
            .caption = "Group",
            .heading = "Group Barang",
            .listSql = {"Select * from dbGroup", "order by kodeGrp"},
            .columns = {{"KODEGRP", 10, "Kode"}, {"NAMAGRP", 60, "Deskripsi"}},
            .searchField = "Kodegrp",
            .codeField = "KodeGrp",
            .nameField = "NamaGrp",
            .passesLeftRight = false,
            .labelsFromTitles = true
        },
        .emptyMessage = "Data Group Kosong !",
        .failureMessage = "Proses Gagal !, Group berkaitan dengan master Barang",
        .procedure = spGrp(),
        .saveParams = groupSaveParams,
        .editCopy = {{"KodeGrp", SubField::Kode}, {"NamaGrp", SubField::Nama}},
        .printCaption = "&Cetak",
        .firmLineAtShow = true,
        .report = {.page = groupPage,
                   .title = "LAPORAN MASTER GROUP",
                   .columns = {{"KODE", "KODEGRP", 40}, {"NAMA GROUP", "NAMAGRP"}},
                   .verticalRules = true,
                   .pageLabel = false,
                   .pageNumber = false,
                   .printedLabel = "Tanggal Cetak :"},
        .dialog = {.codeWidget = "KodeGrp",
                   .nameWidget = "NamaGrp",
                   .codeLabel = "Kode",
                   .nameLabel = "Deskripsi",
                   .nameMaxLength = 100,
                   .existTable = "dbGroup",
                   .existColumn = "Kodegrp",
                   .ambil = {.mode = 702, .copy = {{"namagrp", SubField::Nama}}}},
    };
}

// Sub-groups, menu 12: mirrors groups with dbSubGroup, sharing groupSaveParams and groupPage.
MasterKind subGroups()
{
    // The dialog keeps the KodeGrp and NamaGrp widget names, checks existence on KodeSubgrp and
    // uses lookup mode 703.
    return {
        .id = MasterId::SubGroup,
        .menuNumber = 12,
        .windowMode = WindowRegistry::Kind::Child,
        .create = []() -> TFrMasterList * { return new TFrSGroup; },
        .createDialog = [](TFrMasterList &list) -> TFrSubMaster * { return new TFrSSubGroup(list); },
        .list = {
            .caption = "Sub Group",
            .heading = "Sub Group Barang",
            .listSql = {"Select * from dbSubGroup", "order by kodeSubGrp"},
            .columns = {{"KODESUBGRP", 10, "KODE"}, {"NAMASUBGRP", 40, "Deskripsi"}},
            .searchField = "KodeSubGrp",
            .codeField = "KodeSubGrp",
            .nameField = "NamaSubGrp",
            .passesLeftRight = false,
            .labelsFromTitles = true
        },
        .emptyMessage = "Data Sub Group Kosong !",
        .failureMessage = "Proses Gagal !, Sub Group berkaitan dengan master Barang",
        .procedure = spSubGrp(),
        .saveParams = groupSaveParams,
        .editCopy = {{"KodeSubGrp", SubField::Kode}, {"NamaSubGrp", SubField::Nama}},
        .printCaption = "&Cetak",
        .firmLineAtShow = true,
        .report = {.page = groupPage,
                   .title = "LAPORAN MASTER SUB GROUP",
                   .columns = {{"KODE", "KODESUBGRP", 40}, {"NAMA SUB GROUP", "NAMASUBGRP"}},
                   .verticalRules = true,
                   .pageLabel = false,
                   .pageNumber = false,
                   .printedLabel = "Tanggal Cetak :"},
        .dialog = {.codeWidget = "KodeGrp",
                   .nameWidget = "NamaGrp",
                   .codeLabel = "Kode",
                   .nameLabel = "Deskripsi",
                   .nameMaxLength = 100,
                   .existTable = "dbSubGroup",
                   .existColumn = "KodeSubgrp",
                   .ambil = {.mode = 703, .copy = {{"namasubgrp", SubField::Nama}}}},
    };
}

} // namespace

const QList<const MasterKind *> &masterKinds()
{
    // Built once on the first call, in list order. These addresses stay valid for the program's
    // life, which TFrMasterList's m_kind reference and the registry lambdas rely on.
    static const MasterKind kinds[] = {groups(), subGroups(), customers(), suppliers(), controllers()};
    static const QList<const MasterKind *> all = [] {
        QList<const MasterKind *> list;
        for (const MasterKind &k : kinds) { list.append(&k); }
        return list;
    }();
    return all;
}

const MasterKind &masterKind(MasterId id)
{
    const auto &all = masterKinds();
    // The id must belong to one of the five kinds; otherwise the end iterator is dereferenced.
    return **std::find_if(all.begin(), all.end(), [id](const MasterKind *k) { return k->id == id; });
}

void registerMasterWindows()
{
    for (const MasterKind *kind : masterKinds()) {
        // The factory ignores its QWidget argument and returns the kind's window without a parent.
        WindowRegistry::add(kind->menuNumber, kind->windowMode, [kind](QWidget *) { return kind->create(); });
    }
}
