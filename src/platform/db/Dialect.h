#pragma once
// The few places where SQLite and PostgreSQL differ. Everything else is written once.
#include "platform/db/DatabaseUrl.h"
#include <QDateTime>
#include <QString>
#include <QStringList>

class Dialect {
public:
    explicit Dialect(Engine e) : m_engine(e) {}
    Engine engine() const { return m_engine; }

    // Column types of the schema.
    QString textType(int width) const;    // case-insensitive text of at most `width` characters
    QString decimalType() const;          // decimal(18,2)
    QString dateTimeType() const;
    QString integerType() const;
    QString smallIntType() const;
    QString bitType() const;              // stored 0/1

    // The statements that give the engine the session functions sesi_ini() and sesi_hidup(id)
    // (see Connection): PostgreSQL knows its sessions by their application_name; SQLite gets the
    // functions from each connection, so it needs none.
    QStringList sessionFunctions() const;

    // A date/time as the engine stores and compares it.
    static QString sqliteDateTimeText(const QDateTime &dt);

private:
    Engine m_engine;
};
