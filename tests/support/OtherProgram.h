#pragma once
// Another workstation's program on the test's database, in a process of its own (hold_numbers, built
// with the tests): it holds numbers in the name of its own database session, and it can be ended as
// a crash or a power cut ends a program.
//
//   OtherProgram other("BUDI");                 // on TestDb::currentUrl(), in the globals' period
//   QCOMPARE(other.reserve("PNJ", number), QString("reserved"));
//   other.kill();                               // SIGKILL; its session goes with it
#include <QProcess>
#include <QString>

class OtherProgram {
public:
    explicit OtherProgram(const QString &user);
    ~OtherProgram();   // ends it
    OtherProgram(const OtherProgram &) = delete;
    OtherProgram &operator=(const OtherProgram &) = delete;

    // "reserved", or "held" when another session holds the number.
    QString reserve(const QString &tipe, const QString &noBukti);
    // The delivery-note number it takes and holds.
    QString takeDeliveryNote();
    // Kills it (SIGKILL) and waits until the process is gone.
    void kill();

private:
    QString ask(const QString &line);
    QProcess m_process;
};
