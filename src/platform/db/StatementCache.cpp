/*
 * Rewrites SQL with named parameters into the engine's placeholders and keeps one entry per
 * original SQL text. entry answers from the hash when it can; otherwise it runs positionalSql once
 * and derives each key's numeric position, so a repeated statement costs one lookup.
 */
#include "platform/db/StatementCache.h"

#include <sqlite3.h>

// sqlite3_finalize on a null handle does nothing, so an entry that was never prepared on SQLite
// ends without error.
CachedStatement::~CachedStatement() { sqlite3_finalize(sqlite); }

QString positionalSql(const QString &sql, QStringList &keys, bool dollar)
{
    QString out;
    out.reserve(sql.size());
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            const int start = i;
            for (++i; i < n; ++i) {
                if (sql[i] == c) {
                    // A doubled quote ('' or "") is an escaped quote inside the literal, so the
                    // scan steps over both and stays inside. An unclosed quote runs to the end and
                    // is copied whole.
                    if (i + 1 < n && sql[i + 1] == c) { ++i; continue; }
                    break;
                }
            }
            out += QStringView(sql).mid(start, i - start + 1);
            continue;
        }
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const int end = int(sql.indexOf(u'\n', i));
            const int stop = end < 0 ? n : end;
            out += QStringView(sql).mid(i, stop - i);
            // Stopping one short lets the loop's ++i land on the newline, which is then copied as
            // plain text.
            i = stop - 1;
            continue;
        }
        if (c == u':' && i + 1 < n && sql[i + 1] == u':') { out += QStringLiteral("::"); ++i; continue; }
        if (c == u':' && i + 1 < n && (sql[i + 1].isLetterOrNumber() || sql[i + 1] == u'_')) {
            int j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_')) { ++j; }
            keys.append(sql.mid(i + 1, j - i - 1).toLower());
            // Each occurrence gets its own number, even when a key repeats: ":kode = :kode" with
            // dollar gives "$1 = $2" and keys {"kode","kode"}.
            out += dollar ? u'$' + QString::number(keys.size()) : QStringLiteral("?");
            i = j - 1;
            continue;
        }
        out += c;
    }
    return out;
}

CachedStatement &StatementCache::entry(const QString &sql, bool dollar)
{
    if (const auto it = m_entries.constFind(sql); it != m_entries.constEnd()) { return **it; }
    // The whole cache is emptied, not one entry; the next statement starts it afresh.
    if (m_entries.size() >= MaxEntries) { m_entries.clear(); }
    auto made = std::make_shared<CachedStatement>();
    made->text = positionalSql(sql, made->keys, dollar);
    for (const QString &key : made->keys) {
        bool number = false;
        // ":0" gives key "0" and position 0; ":kode" fails toInt and gets -1.
        const int position = key.toInt(&number);
        made->positions.push_back(number && position >= 0 ? position : -1);
    }
    return **m_entries.insert(sql, std::move(made));
}
