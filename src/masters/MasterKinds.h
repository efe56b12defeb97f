#pragma once
// The five master lists (item groups, item sub-groups, customers, suppliers, controllers) and
// their input dialogs are one design; this table says what each member lists, how it calls its
// procedure and which fields its dialog has.
#include "platform/db/StoredProc.h"
#include "platform/ui/DataGrid.h"

#include <optional>

enum class MasterId { Group, SubGroup, Customer, Supplier, Controller };

// The fields of an input dialog, by meaning.
enum class SubField { Kode, Nama, Alamat, Kota, Telpon, Fax, JatuhTempo, Plafond, Npwp, Toleransi };

// The value of one procedure parameter on 'I' and 'U': a dialog field or a constant.
struct ParamSource {
    int position;
    std::optional<SubField> field;
    QVariant constant;
};

// A row column copied into a dialog field (Koreksi, Ambil Data).
struct FieldCopy {
    QString column;
    SubField field;
};

struct SubMasterKind {
    QString codeWidget, nameWidget;     // object names of the code and name fields
    QString codeLabel, nameLabel;
    int nameMaxLength = 255;
    bool contactFields = false;         // Alamat, kota, telpon, Fax
    bool contactHidden = false;         // present but hidden (loaded and sent all the same)
    bool customerFields = false;        // JatuhTempo, Plafond, npwp
    bool toleransi = false;             // the hidden tolerance field
    QString existTable, existColumn;    // the code check on leaving the code field
    int ambilMode = 0;                  // lookup mode of "&Ambil Data"; 0 hides the button
    QString ambilCodeColumn;            // read from the lookup, then looked up with CariKode
    QList<FieldCopy> ambilCopy;         // from CariKode's row, or straight from the lookup
};

struct MasterKind {
    MasterId id;
    int menuNumber;
    QString caption;
    QString heading;
    QStringList listSql;
    QList<GridColumn> columns;
    QString searchField;                // the search column on opening
    QString codeField;                  // footer text, locate after add/edit
    QString nameField;                  // footer count
    bool passesLeftRight;               // Left and Right go to the grid too
    QString emptyMessage;               // Koreksi on an empty list
    QString failureMessage;             // the procedure refused
    QString procedure;                  // "Sp_Customer;1"
    QList<ProcParam> params;
    QList<ParamSource> saveParams;      // 'I' and 'U'
    QList<FieldCopy> editCopy;          // the current row into the dialog for Koreksi
    QString printCaption;
    bool firmLineAtShow;                // else just before printing
    SubMasterKind dialog;
    // The search label names a column by its grid title (groups) or by its field name.
    bool labelsFromTitles = false;
};

const MasterKind &masterKind(MasterId id);
