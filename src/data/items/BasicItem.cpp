/*
 * Turns a dbBarang row into a BasicItem and fills sp_barang's parameters from one, so the dialog
 * reads and writes the same fields. fromRow reads the three unit slots and the scalar columns.
 * setBasicItemParams sends either the full field set or, for 'D', only the choice and the code.
 * The Aktif column is read as the inactive flag and written back the same way.
 */
#include "data/items/BasicItem.h"

#include "data/procedures/ItemProcedures.h"
#include "platform/db/DataSet.h"
#include "platform/db/StoredProc.h"

namespace {
// Wraps a Decimal in a QVariant so the procedure receives a decimal amount.
QVariant amount(Decimal d) { return QVariant::fromValue(d); }
}

BasicItem BasicItem::fromRow(const DataSet &row)
{
    BasicItem item;
    item.kodeBrg = row.fieldByName(QStringLiteral("KodeBrg")).asString();
    item.namaBrg = row.fieldByName(QStringLiteral("NamaBrg")).asString();
    item.kodeGrp = row.fieldByName(QStringLiteral("KodeGrp")).asString();
    item.kodeSubGrp = row.fieldByName(QStringLiteral("KodeSubGrp")).asString();
    // Slot i reads column suffix i+1. For example, i=0 reads Sat_1, Isi1, HrgBeli_1 and HrgJual_1;
    // the unit and price columns carry an underscore and Isi does not.
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        item.sat[i] = row.fieldByName(QStringLiteral("Sat_") + n).asString();
        item.isi[i] = row.fieldByName(QStringLiteral("Isi") + n).asDecimal();
        item.hrgBeli[i] = row.fieldByName(QStringLiteral("HrgBeli_") + n).asDecimal();
        item.hrgJual[i] = row.fieldByName(QStringLiteral("HrgJual_") + n).asDecimal();
    }
    item.qntMin = row.fieldByName(QStringLiteral("QntMin")).asDecimal();
    item.qntMax = row.fieldByName(QStringLiteral("QntMax")).asDecimal();
    item.perkiraan = row.fieldByName(QStringLiteral("Perkiraan")).asString();
    // Any Aktif of 1 or more marks the item inactive. The writer sends 1 for inactive and 0
    // otherwise, so a round trip keeps the flag.
    item.inactive = row.fieldByName(QStringLiteral("Aktif")).asInteger() >= 1;
    return item;
}

void setBasicItemParams(StoredProc &sp, QChar choice, const BasicItem &item, const QString &user, const QDateTime &now)
{
    using namespace BarangParam;
    sp.setParam(Choice, QString(choice));
    sp.setParam(KodeBrg, item.kodeBrg);
    // A delete needs only the choice and the key, so nothing else is set.
    if (choice == u'D') { return; }
    // Each pair names the BarangParam position it fills, so the order of this array does not
    // decide which parameter gets which value.
    const std::pair<int, QVariant> values[] = {
        {NamaBrg, item.namaBrg},          {KodeGrp, item.kodeGrp},          {Sat1, item.sat[0]},
        {Sat2, item.sat[1]},              {Sat3, item.sat[2]},              {Isi1, amount(item.isi[0])},
        {Isi2, amount(item.isi[1])},      {Isi3, amount(item.isi[2])},      {HrgBeli1, amount(item.hrgBeli[0])},
        {HrgBeli2, amount(item.hrgBeli[1])}, {HrgBeli3, amount(item.hrgBeli[2])}, {HrgJual1, amount(item.hrgJual[0])},
        {HrgJual2, amount(item.hrgJual[1])}, {HrgJual3, amount(item.hrgJual[2])}, {HrgJLMin1, amount(0)},
        {HrgJLMin2, amount(0)},           {QntMin, amount(item.qntMin)},    {TglInput, now},
        {TglBeli, now},                   {Pemakai, user},                  {Perkiraan, item.perkiraan},
        {Lokasi, QStringLiteral("")},             {Aktif, item.inactive ? 1 : 0},   {DiskonToko, amount(0)},
        {QntMax, amount(item.qntMax)},    {Kategori, 0},                    {QntAwal, amount(0)},
        {RpAwal, amount(0)},              {KodeSubGrp, item.kodeSubGrp}};
    for (const auto &[position, value] : values) { sp.setParam(position, value); }
}
