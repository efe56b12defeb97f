/*
 * A QDateEdit set to dd/MM/yyyy with a calendar popup; the one-argument constructor starts on
 * today's date.
 */
#include "platform/ui/DateEdit.h"

DateEdit::DateEdit(QWidget *parent) : DateEdit(QDate::currentDate(), parent) {}

DateEdit::DateEdit(const QDate &date, QWidget *parent) : QDateEdit(date, parent)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
}
