#include "masters/MasterKinds.h"

#include "platform/db/Decimal.h"

namespace {

ProcParam text(const char *name, int size) { return {QLatin1String(name), ParamType::Text, size}; }
ProcParam money(const char *name) { return {QLatin1String(name), ParamType::Decimal, 0}; }

// The partner procedures share the customer procedure's first 17 parameters.
QList<ProcParam> partnerParams(int npwpSize)
{
    return {text("@Choice", 1),   text("@KodeCust", 20), text("@NamaCust", 255), text("@Alamat", 255),
            text("@Kota", 100),   text("@Telpon", 100),  text("@Fax", 100),      text("@Person", 25),
            text("@Rekening", 30), text("@Negara", 15),  text("@NPWP", npwpSize), text("@Status", 3),
            money("@Plafon"),     text("@kepada", 50),   text("@att", 50),       text("@cc", 50),
            money("@Toleransi")};
}

// 2..7 from the dialog, 8..16 empty (13 is 0), 17 the hidden tolerance.
QList<ParamSource> partnerSaveParams(bool withNpwp)
{
    QList<ParamSource> p{{2, SubField::Kode, {}},   {3, SubField::Nama, {}},   {4, SubField::Alamat, {}},
                         {5, SubField::Kota, {}},   {6, SubField::Telpon, {}}, {7, SubField::Fax, {}}};
    for (int pos = 8; pos <= 16; ++pos) {
        if (pos == 11 && withNpwp) {
            p.append({pos, SubField::Npwp, {}});
        } else if (pos == 13) {
            p.append({pos, std::nullopt, QVariant::fromValue(Decimal(0))});
        } else {
            p.append({pos, std::nullopt, QString()});
        }
    }
    p.append({17, SubField::Toleransi, {}});
    return p;
}

QList<FieldCopy> contactCopy(const char *code, const char *name)
{
    return {{QLatin1String(code), SubField::Kode}, {QLatin1String(name), SubField::Nama},
            {"Alamat", SubField::Alamat}, {"Kota", SubField::Kota}, {"telpon", SubField::Telpon},
            {"Fax", SubField::Fax}};
}

MasterKind customers()
{
    MasterKind k{MasterId::Customer, 14, "Customer", "Daftar Customer",
                 {"Select * from dbCustomer", "order by kodeCust"},
                 {{"KODECUST", 15, "Kode", {}}, {"NAMACUST", 40, "Nama Customer", {}}, {"ALAMAT", 50, "Alamat", {}},
                  {"KOTA", 30, "Kota", {}}, {"TELPON", 25, "Telpon", {}}, {"FAX", 25, "Fax", {}},
                  {"NPWP", 25, "NPWP", {}}},
                 "namaCust", "KodeCust", "NamaCust", true, "Data Customer Kosong !",
                 "Proses Gagal !, Customer Berkaitan dengan transaksi", "Sp_Customer;1",
                 partnerParams(40) + QList<ProcParam>{{"@jatuhtempo", ParamType::Integer, 0}, money("@plafond")},
                 partnerSaveParams(true) + QList<ParamSource>{{18, SubField::JatuhTempo, {}}, {19, SubField::Plafond, {}}},
                 contactCopy("KodeCust", "NamaCust")
                     + QList<FieldCopy>{{"JatuhTempo", SubField::JatuhTempo}, {"plafond", SubField::Plafond},
                                        {"npwp", SubField::Npwp}},
                 "&Print", false, {}};
    k.dialog = {"KodeSupp", "NamaSupp", "Kode Customer", "Nama Customer", 255, true, false, true, true,
                "dbCustomer", "KodeCust", 704, "kodecust",
                {{"namacust", SubField::Nama}, {"alamat", SubField::Alamat}, {"kota", SubField::Kota},
                 {"telpon", SubField::Telpon}, {"fax", SubField::Fax}, {"jatuhtempo", SubField::JatuhTempo},
                 {"plafond", SubField::Plafond}, {"npwp", SubField::Npwp}}};
    return k;
}

MasterKind suppliers()
{
    MasterKind k{MasterId::Supplier, 15, "Supplier", "Daftar Supplier",
                 {"Select * from dbSupplier", "order by kodeSupp"},
                 {{"KODESUPP", 10, "Kode", {}}, {"NAMASUPP", 29, "Nama", {}}, {"ALAMAT", 50, "Alamat", {}},
                  {"KOTA", 30, "Kota", {}}, {"TELPON", 25, "Telpon", {}}, {"FAX", 25, "Fax", {}}},
                 "NamaSupp", "KodeSupp", "NamaSupp", true, "Data Supplier Kosong !",
                 "Proses Gagal !, Supplier Berkaitan dengan transaksi", "Sp_Supplier;1", partnerParams(20),
                 partnerSaveParams(false), contactCopy("KodeSupp", "NamaSupp"), "&Print", false, {}};
    k.dialog = {"KodeSupp", "NamaSupp", "Kode Supplier", "Nama Supplier", 255, true, false, false, true,
                "dbSupplier", "KodeSupp", 705, "kodesupp",
                {{"namasupp", SubField::Nama}, {"alamat", SubField::Alamat}, {"kota", SubField::Kota},
                 {"telpon", SubField::Telpon}, {"fax", SubField::Fax}}};
    return k;
}

MasterKind controllers()
{
    MasterKind k{MasterId::Controller, 19, "Controller", "Daftar Controller",
                 {"Select * from dbController", "order by kodeController"},
                 {{"KODEController", 20, "Kode", {}}, {"NAMAController", 60, "Nama Controller", {}}},
                 "NamaController", "KodeController", "NamaController", true, "Data Controller Kosong !",
                 "Proses Gagal !, Controller Berkaitan dengan transaksi", "Sp_Controller;1", partnerParams(20),
                 partnerSaveParams(false), contactCopy("KodeController", "NamaController"), "&Print", false, {}};
    k.dialog = {"KodeSupp", "NamaSupp", "Kode Controller", "Nama Controller", 255, true, true, false, true,
                "dbController", "KodeController", 0, {}, {}};
    return k;
}

MasterKind groups()
{
    MasterKind k{MasterId::Group, 11, "Group", "Group Barang", {"Select * from dbGroup", "order by kodeGrp"},
                 {{"KODEGRP", 10, "Kode", {}}, {"NAMAGRP", 60, "Deskripsi", {}}},
                 "Kodegrp", "KodeGrp", "NamaGrp", false, "Data Group Kosong !",
                 "Proses Gagal !, Group berkaitan dengan master Barang", "Sp_Grp;1",
                 {text("@Choice", 1), text("@KodeGrp", 20), text("@NamaGrp", 100)},
                 {{2, SubField::Kode, {}}, {3, SubField::Nama, {}}},
                 {{"KodeGrp", SubField::Kode}, {"NamaGrp", SubField::Nama}}, "&Cetak", true, {}};
    k.dialog = {"KodeGrp", "NamaGrp", "Kode", "Deskripsi", 100, false, false, false, false,
                "dbGroup", "Kodegrp", 702, {}, {{"namagrp", SubField::Nama}}};
    k.labelsFromTitles = true;
    return k;
}

MasterKind subGroups()
{
    MasterKind k{MasterId::SubGroup, 12, "Sub Group", "Sub Group Barang",
                 {"Select * from dbSubGroup", "order by kodeSubGrp"},
                 {{"KODESUBGRP", 10, "KODE", {}}, {"NAMASUBGRP", 40, "Deskripsi", {}}},
                 "KodeSubGrp", "KodeSubGrp", "NamaSubGrp", false, "Data Sub Group Kosong !",
                 "Proses Gagal !, Sub Group berkaitan dengan master Barang", "Sp_SubGrp;1",
                 {text("@Choice", 1), text("@KodeSubGrp", 20), text("@NamaSubGrp", 100)},
                 {{2, SubField::Kode, {}}, {3, SubField::Nama, {}}},
                 {{"KodeSubGrp", SubField::Kode}, {"NamaSubGrp", SubField::Nama}}, "&Cetak", true, {}};
    k.dialog = {"KodeGrp", "NamaGrp", "Kode", "Deskripsi", 100, false, false, false, false,
                "dbSubGroup", "KodeSubgrp", 703, {}, {{"namasubgrp", SubField::Nama}}};
    k.labelsFromTitles = true;
    return k;
}

} // namespace

const MasterKind &masterKind(MasterId id)
{
    static const MasterKind kinds[] = {groups(), subGroups(), customers(), suppliers(), controllers()};
    return kinds[int(id)];
}
