#pragma once
// Laid-out pages compared with their golden text in tests/golden/<name>.txt. With
// KELVORA_UPDATE_GOLDEN set the file is written instead (every one a test compares): a changed
// golden file is reviewed like code. With KELVORA_GOLDEN_PDF naming a folder, the pages are also written there
// as <name>.pdf, to be looked at as the paper shows them.
#include "platform/report/Report.h"
#include "platform/report/ReportPainter.h"

#include <QtTest>

namespace Golden {

// The text items of `pages`, top to bottom as laid out.
inline QStringList texts(const QList<report::ReportPage> &pages)
{
    QStringList out;
    for (const report::ReportPage &page : pages) {
        for (const report::PageItem &item : page.items) {
            if (item.kind == report::PageItem::Kind::Text) { out << item.text; }
        }
    }
    return out;
}

// The texts of page `page` whose left edge is `x` (mm, from the paper's edge).
inline QStringList column(const report::ReportPage &page, double x)
{
    QStringList out;
    for (const report::PageItem &item : page.items) {
        if (item.kind == report::PageItem::Kind::Text && qAbs(item.rect.x() - x) < 0.05) { out << item.text; }
    }
    return out;
}

// The left edge of the first text item that reads `text`; -1 when none does.
inline double leftOf(const QList<report::ReportPage> &pages, const QString &text)
{
    for (const report::ReportPage &page : pages) {
        for (const report::PageItem &item : page.items) {
            if (item.kind == report::PageItem::Kind::Text && item.text == text) { return item.rect.x(); }
        }
    }
    return -1;
}

#define KELVORA_COMPARE_GOLDEN(name, pages) \
    do { \
        Golden::writePdfWhenAsked(QString::fromUtf8(name), pages); \
        if (!Golden::matches(QString::fromUtf8(name), report::dumpPages(pages), QStringLiteral(__FILE__))) { return; } \
    } while (false)

inline void writePdfWhenAsked(const QString &name, const QList<report::ReportPage> &pages)
{
    const QString folder = qEnvironmentVariable("KELVORA_GOLDEN_PDF");
    QString error;
    if (!folder.isEmpty() && !report::writePdf(pages, QDir(folder).filePath(name + QStringLiteral(".pdf")), &error)) {
        QTest::qFail(qPrintable(QStringLiteral("PDF not written: ") + error), __FILE__, __LINE__);
    }
}

// Compares line by line, so that a failure names the first differing line.
inline bool matches(const QString &name, const QString &dump, const QString &sourceFile)
{
    const QString path = QFileInfo(sourceFile).dir().filePath(QStringLiteral("../golden/%1.txt").arg(name));
    if (qEnvironmentVariableIsSet("KELVORA_UPDATE_GOLDEN")) {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Text)) { QTest::qFail(qPrintable(path), __FILE__, __LINE__); return false; }
        out.write(dump.toUtf8());
        qInfo("golden file written: %s", qPrintable(path));   // and the test goes on to its next one
        return true;
    }
    QFile golden(path);
    if (!golden.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTest::qFail(qPrintable(QStringLiteral("golden file missing: %1 (run with KELVORA_UPDATE_GOLDEN=1)").arg(path)), __FILE__, __LINE__);
        return false;
    }
    const QStringList expected = QString::fromUtf8(golden.readAll()).split(u'\n');
    const QStringList actual = dump.split(u'\n');
    for (int i = 0; i < qMin(expected.size(), actual.size()); ++i) {
        if (!QTest::qCompare(actual[i], expected[i], "actual", "golden", __FILE__, __LINE__)) { return false; }
    }
    return QTest::qCompare(actual.size(), expected.size(), "lines", "golden lines", __FILE__, __LINE__);
}

}
