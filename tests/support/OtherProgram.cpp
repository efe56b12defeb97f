/*
 * Runs hold_numbers from the test binary's folder as its own process, passing the database URL,
 * user and period. Each request is one line on its stdin, and the answer is the next line it
 * writes back. The destructor closes stdin and kills the process if it does not finish.
 */
#include "support/OtherProgram.h"

#include "data/MyGlobal.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

OtherProgram::OtherProgram(const QString &user)
{
    // stderr goes to the test's output, so only stdout carries answers.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/hold_numbers"),
                    {TestDb::currentUrl().toString(), user, MyBulan, MyTahun});
    if (!m_process.waitForStarted()) { qWarning("hold_numbers did not start: %s", qPrintable(m_process.errorString())); }
}

OtherProgram::~OtherProgram()
{
    if (m_process.state() == QProcess::NotRunning) { return; }
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished()) { kill(); }
}

QString OtherProgram::reserve(const QString &tipe, const QString &noBukti)
{
    return ask(QStringLiteral("reserve %1 %2").arg(tipe, noBukti));
}

QString OtherProgram::takeDeliveryNote() { return ask(QStringLiteral("surat-jalan")); }

void OtherProgram::kill()
{
    m_process.kill();
    m_process.waitForFinished();
}

QString OtherProgram::ask(const QString &line)
{
    m_process.write((line + u'\n').toUtf8());
    const QDeadlineTimer patience(30000);
    while (!m_process.canReadLine()) {
        // Each wait uses what remains of the 30 s budget. A process that exits or stays silent
        // yields a text that fails the test's comparison.
        if (m_process.state() == QProcess::NotRunning || !m_process.waitForReadyRead(int(patience.remainingTime()))) {
            return QStringLiteral("no answer from hold_numbers");
        }
    }
    return QString::fromUtf8(m_process.readLine()).trimmed();
}
