#pragma once
// The five master lists (item groups, item sub-groups, customers, suppliers, controllers) and
// their input dialogs are one design. Each member is one descriptor (MasterKinds.cpp) that holds
// everything in which it differs: its menu command, list, grid, messages, procedure, dialog
// fields and printed list. The start-up registers the windows by walking the descriptors.
#include "data/reports/ReportBands.h"
#include "platform/db/StoredProc.h"
#include "platform/report/Report.h"
#include "shell/ListForm.h"
#include "shell/WindowRegistry.h"

#include <functional>

class TFrMasterList;
class TFrSubMaster;

enum class MasterId { Group, SubGroup, Customer, Supplier, Controller };

// The fields of an input dialog, by meaning.
enum class SubField {
    Kode, Nama, Alamat, Kota, Telpon, Fax, JatuhTempo, Plafond, Npwp, Toleransi,
    // the buyer's tax identity (customers)
    JenisID, NoID, TKU, Email, Negara, KodeTransaksi, InfoTambahan, KodeFasilitas
};

// A dialog field and the procedure parameter that carries it on 'I' and 'U'. The parameters no
// field carries are sent empty: "" for a text, 0 for a number.
struct FieldParam {
    SubField field;
    int position;
};

// A row column copied into a dialog field (Koreksi, Ambil Data).
struct FieldCopy {
    QString column;
    SubField field;
};

// "&Ambil Data": the lookup mode that lists the rows to copy from and what it copies. With a code
// column the chosen code is looked up (CariKode) and its row copied; without, the lookup's row.
struct AmbilData {
    int mode = 0;                       // 0: the button is hidden and does nothing
    QString codeColumn{};
    QList<FieldCopy> copy{};
};

struct SubMasterKind {
    enum class Contact { None, Shown, Hidden };   // Alamat, kota, telpon, Fax; hidden ones are still loaded and sent

    QString codeWidget = QStringLiteral("KodeSupp");   // object names of the code and name fields
    QString nameWidget = QStringLiteral("NamaSupp");
    QString codeLabel{};
    QString nameLabel{};
    int nameMaxLength = 255;
    Contact contact = Contact::None;
    bool creditFields = false;          // JatuhTempo, Plafond, npwp
    bool toleransi = false;             // the hidden tolerance field
    QString existTable{};               // the code check on leaving the code field
    QString existColumn{};
    AmbilData ambil{};
};

struct ListReport {
    report::PageSetup page{};
    QString title{};
    QList<reports::ListColumn> columns{};
    bool verticalRules = false;         // the group lists separate their columns
    bool pageLabel = true;              // "Halaman" before the page number
    bool pageNumber = true;
    QString printedLabel = QStringLiteral("Tanggal Cetak");
};

struct MasterKind {
    MasterId id;
    int menuNumber;
    WindowRegistry::Kind windowMode = WindowRegistry::Kind::Child;
    std::function<TFrMasterList *()> create;                        // the named list class
    std::function<TFrSubMaster *(TFrMasterList &)> createDialog;    // the named dialog class
    ListKind list;
    QString emptyMessage;               // Koreksi on an empty list
    QString failureMessage;             // the procedure refused
    ProcSignature procedure;
    QList<FieldParam> saveParams;       // 'I' and 'U'
    QList<FieldCopy> editCopy;          // the current row into the dialog for Koreksi
    QString printCaption = QStringLiteral("&Print");
    bool firmLineAtShow = false;        // else just before printing
    ListReport report;
    SubMasterKind dialog;
};

const MasterKind &masterKind(MasterId id);
const QList<const MasterKind *> &masterKinds();

// The main menu's commands of the five lists.
void registerMasterWindows();
