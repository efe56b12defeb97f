#pragma once
// A basic item (dbBarang) as its input dialog holds it, and the one call that saves or deletes it
// (sp_barang). The dialog's hidden fields travel too, so an edit writes them back unchanged.
#include "platform/db/Decimal.h"

#include <QDateTime>
#include <QString>
#include <array>

class DataSet;
class StoredProc;

struct BasicItem {
    QString kodeBrg;
    QString namaBrg;
    QString kodeGrp;
    QString kodeSubGrp;
    std::array<QString, 3> sat{QStringLiteral("Pcs")};
    std::array<Decimal, 3> isi{Decimal(1)};
    std::array<Decimal, 3> hrgBeli{};
    std::array<Decimal, 3> hrgJual{};
    Decimal qntMin;
    Decimal qntMax;
    QString perkiraan;
    bool inactive = false;

    // The columns of a row of dbBarang.
    static BasicItem fromRow(const DataSet &row);
};

// Sets sp_barang's parameters for `choice`: 'I' and 'U' send every field (the store discount, the
// minimum sale prices, category and the opening figures as 0, the location empty, input and
// purchase date `now`, `user` as Pemakai); 'D' sends only the choice and the code.
void setBasicItemParams(StoredProc &sp, QChar choice, const BasicItem &item, const QString &user, const QDateTime &now);
