#include "data/MyGlobal.h"

QString MyUser;
QString MyBulan;
QString MyTahun;
QDate MyTglPeriode;
QStringList MyKoneksi(101);
int BrowsMode = 0;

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
