#pragma once
// Writes down every call of the two recalculation procedures, from whichever thread makes it, as
// "prep 2/2024 0" (month/year, @tipebrg) or "item 2/2024 0 B1" (and the item's code), and then
// lets the program's own procedure run. `before` sees each call first: it may throw to make the
// call fail, block, or ask the run to stop. The program's procedures come back when it goes.
// The run calls only the items that have something to recalculate; with Items::All each
// preparation first clears the month of its kind's stored averages, so every item has.
#include "data/procedures/Procedures.h"
#include "data/procedures/Recalculation.h"
#include "platform/db/Connection.h"

#include <QMutex>
#include <QStringList>
#include <functional>

class RecalcCalls {
public:
    using Before = std::function<void(const QString &call)>;

    enum class Items { WithWork, All };

    explicit RecalcCalls(Before before = {}, Items items = Items::WithWork) : m_before(std::move(before))
    {
        for (const ProcSignature *signature : {&recalcPrepareSignature(), &recalcItemSignature()}) {
            const ProcedureFn original = Procedures::find(signature->name);
            m_originals.append({signature, original});
            const bool item = signature == &recalcItemSignature();
            Procedures::add(*signature, [this, original, item, items](ProcCall &call) {
                using namespace RecalcParam;
                QString entry = QStringLiteral("%1 %2/%3 %4")
                                    .arg(item ? "item" : "prep")
                                    .arg(call.integer(Bulan))
                                    .arg(call.integer(Tahun))
                                    .arg(call.integer(TipeBrg));
                if (item) { entry += u' ' + call.text(KodeBrg); }
                {
                    const QMutexLocker lock(&m_mutex);
                    m_calls << entry;
                }
                if (m_before) { m_before(entry); }
                if (!item && items == Items::All) {
                    static const char *const tables[] = {"dbBarang", "dbBarangRakit1", "dbBarangRakit2", "dbBarangJadi"};
                    call.connection().execute(QStringLiteral("UPDATE %1 SET BulanAvg=NULL").arg(QLatin1String(tables[call.integer(TipeBrg)])));
                }
                original(call);
            });
        }
    }
    ~RecalcCalls()
    {
        for (const auto &[signature, original] : m_originals) { Procedures::add(*signature, original); }
    }
    RecalcCalls(const RecalcCalls &) = delete;
    RecalcCalls &operator=(const RecalcCalls &) = delete;

    QStringList calls() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_calls;
    }

private:
    Before m_before;
    QList<std::pair<const ProcSignature *, ProcedureFn>> m_originals;
    mutable QMutex m_mutex;
    QStringList m_calls;
};
