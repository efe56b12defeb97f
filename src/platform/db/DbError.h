#pragma once
// The one error type of the database layer: the database's own text plus where it happened.
#include <QString>
#include <stdexcept>

class DbError : public std::runtime_error {
public:
    DbError(const QString &databaseText, const QString &place)
        : std::runtime_error((place + QStringLiteral(": ") + databaseText).toStdString()),
          m_databaseText(databaseText), m_place(place) {}
    QString databaseText() const { return m_databaseText; }
    QString place() const { return m_place; }
    QString text() const { return QString::fromStdString(what()); }

private:
    QString m_databaseText;
    QString m_place;
};
