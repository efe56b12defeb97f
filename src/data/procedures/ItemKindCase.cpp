/*
 * Builds a SQL CASE expression that picks a column expression by the line's item kind text.
 */
#include "data/procedures/ItemKindCase.h"

QString itemKindCase(const QString &kindColumn, const QString &basic, const QString &rakit, const QString &jadi, const QString &as)
{
    // A kind matching none of the three yields SQL NULL, since the CASE has no ELSE.
    const QString value =
        QStringLiteral("(case when %1='Barang Dasar' then %2 when %1='Barang Rakit' then %3 when %1='Barang Jadi' then %4 end)")
            .arg(kindColumn, basic, rakit, jadi);
    return as.isEmpty() ? value : value + QStringLiteral(" as ") + as;
}
