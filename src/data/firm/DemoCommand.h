#pragma once
// `kelvora-admin demo [--database URL] [--seed N]`: creates the database where it does not exist
// yet and fills it with the demo firm. A database that already holds items, partners or documents
// is refused, so that a mistyped URL never mixes the demo into a real firm.
#include <QString>
#include <QStringList>

class QTextStream;

namespace DemoCommand {

bool isDemo(const QStringList &arguments);   // the first argument that is not an option is "demo"
QString usage();                             // the lines added to kelvora-admin --help
// Exit code as Admin::run: 0 done, 1 failed, 2 bad arguments.
int run(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace DemoCommand
