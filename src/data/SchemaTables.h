#pragma once
// Every table of the stock database as data: columns with their kind and width, the primary key
// and the indexes. Schema turns this into CREATE statements for the engine at hand.
#include <QString>
#include <QStringList>
#include <vector>

namespace SchemaTables {

enum class ColumnKind {
    Text,      // case-insensitive text of `width` characters
    Decimal,   // decimal(18,2)
    DateTime,
    Integer,
    SmallInt,  // also the tinyint columns
    Bit,       // 0/1
    Serial     // integer key numbered by the database; must be the whole primary key
};

struct Column {
    QString name;
    ColumnKind kind = ColumnKind::Text;
    int width = 0;          // Text only
    bool notNull = false;   // primary-key columns are always not null
    QString defaultValue;   // SQL literal, empty for none; ignored on primary-key columns
};

struct Table {
    QString name;
    std::vector<Column> columns;
    QStringList primaryKey;
    std::vector<QStringList> indexes;   // one list of columns per index
    QStringList checks;                 // conditions every row keeps (CHECK constraints)
};

// All tables of the current schema version, in creation order.
const std::vector<Table> &tables();
// The table of that name (any case), nullptr when there is none.
const Table *find(const QString &name);
// The name of the table's check constraint `index` of `checks`.
QString checkName(const Table &table, int index);

}
