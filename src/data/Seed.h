#pragma once
// The rows a new database starts with: the supervisor "SA" with the catalogue of every menu
// entry, the firm identity row, the tax-invoice settings row, warehouse "A" and currency "IDR".
#include <QString>
#include <vector>

class Connection;

namespace Seed {

// One row of dbFlmenu without its user. Rows are listed in `order` (L1) order, so a parent
// precedes its children; an entry is identified by `caption` together with `order`.
struct MenuRow {
    int level = 0;            // L0: 0 = top-level menu, 1..5 nested
    QString order;            // L1
    QString caption;          // CAPTION; "-" is a separator, the top-level "Window" lists the windows
    int access = 0;           // ACCESS: the command number, 0 for menus and separators
    bool hasAccess = true;    // HASACCESS

    friend bool operator==(const MenuRow &, const MenuRow &) = default;
};

// The catalogue of all menu entries, as the supervisor "SA" has them.
std::vector<MenuRow> menuCatalogue();

// Inserts `rows` as the menu rows of `userId`.
void insertMenuRows(Connection &c, const QString &userId, const std::vector<MenuRow> &rows);

// Gives SA the catalogue rows it lacks (an entry that came with a newer program); rows it has
// stay as they are.
void addMissingCatalogueRows(Connection &c);

// The tax office's VAT rules, when dbAturanPPN has none yet.
void addVatRules(Connection &c);

// The backup reminder's row (dbBackup), no backup yet and counting from now, unless there is one.
void insertBackupRow(Connection &c);

// Every seed row of a new database; runs inside the caller's transaction.
void insertSeedRows(Connection &c);

}
