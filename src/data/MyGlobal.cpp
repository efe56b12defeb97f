/*
 * Defines the program-wide login and working-period globals and, during static initialisation,
 * registers MyUser as the change history's user source. It also works out from the stored month
 * and year whether a working period is set and which day a new entry defaults to.
 */
#include "data/MyGlobal.h"

#include "data/procedures/ChangeHistory.h"

QString MyUser;
QString MyBulan;
QString MyTahun;
QDate MyTglPeriode;
QStringList MyKoneksi(101);
int BrowsMode = 0;

namespace {
// The change history names the logged-in user.
[[maybe_unused]] const bool historyKnowsUser = (ChangeHistory::setUserSource([] { return MyUser; }), true);
}

void ResetGlobals()
{
    MyUser.clear();
    MyBulan.clear();
    MyTahun.clear();
    MyTglPeriode = QDate();
    MyKoneksi = QStringList(101);
    BrowsMode = 0;
}

bool hasWorkingPeriod()
{
    return MyTglPeriode.isValid() && MyBulan.toInt() >= 1 && MyBulan.toInt() <= 12 && MyTahun.toInt() > 0;
}

QDate workingDay(const QDate &today)
{
    if (!hasWorkingPeriod()) { return today; }
    // Example: MyBulan "05", MyTahun "2015", today 2015-07-10 gives first 2015-05-01, so
    // 2015-05-31 is returned.
    const QDate first(MyTahun.toInt(), MyBulan.toInt(), 1);
    if (today.year() == first.year() && today.month() == first.month()) { return today; }
    return first.addMonths(1).addDays(-1);
}
