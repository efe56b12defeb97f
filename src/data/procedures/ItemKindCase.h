#pragma once
// A value of a line's item whatever its kind: a line names its kind in JENISBRG ("Barang Dasar",
// "Barang Rakit", "Barang Jadi") and its item's row sits in that kind's table.
#include <QString>

// "(case when <kindColumn>='Barang Dasar' then <basic> when ... 'Barang Rakit' then <rakit>
// when ... 'Barang Jadi' then <jadi> end)", followed by " as <as>" when `as` is given:
// `kindColumn` the line's JENISBRG ("a.JENISBRG"), the others the value in each kind's table
// ("d.NAMABRG", "e.NamaBrgRakit1", "b.NamaBrgJadi").
QString itemKindCase(const QString &kindColumn, const QString &basic, const QString &rakit, const QString &jadi,
                     const QString &as = {});
