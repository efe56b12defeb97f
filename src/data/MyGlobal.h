#pragma once
// The globals every window reads: user, working period, firm identity, lookup mode.
#include <QDate>
#include <QString>
#include <QStringList>

extern QString MyUser;        // accepted login name, upper case
extern QString MyBulan;       // working month as stored ("01".."12")
extern QString MyTahun;       // working year as stored ("2015")
extern QDate MyTglPeriode;    // first day of the working month
extern QStringList MyKoneksi; // 101 entries; 0..4 from dbkoneksi, the rest empty
extern int BrowsMode;         // mode of the next lookup dialog

// The user has a working period (a document number needs its month and year).
bool hasWorkingPeriod();
// The day a new entry starts on: today when it lies in the working month, else that month's last
// day (today without a working period).
QDate workingDay(const QDate &today = QDate::currentDate());

// Back to the start-up state: empty texts, null date, mode 0, 101 empty firm entries.
void ResetGlobals();
