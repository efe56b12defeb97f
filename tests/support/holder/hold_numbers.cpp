// Another workstation for the reservation tests: a program of its own that holds numbers in the name
// of its own database session until it ends, whether it ends well or is killed. Arguments: the
// database URL, the user, the working month and year. It answers each line of standard input on
// standard output:
//   reserve TIPE NOBUKTI   "reserved", or "held" when another session holds the number
//   surat-jalan            the delivery-note number it takes and holds
// and ends when its standard input ends.
#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/MyProcedure.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const auto url = args.size() == 5 ? DatabaseUrl::parse(args[1]) : std::nullopt;
    if (!url) {
        QTextStream(stderr) << "usage: hold_numbers URL USER MONTH YEAR" << Qt::endl;
        return 2;
    }
    TDM dm;
    DM = &dm;
    dm.MyStock.open(*url);
    MyUser = args[2];
    MyBulan = args[3];
    MyTahun = args[4];
    QTextStream in(stdin);
    QTextStream out(stdout);
    for (QString line = in.readLine(); !line.isNull(); line = in.readLine()) {
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        if (words.size() == 3 && words[0] == u"reserve") {
            out << (DaftarNomor(words[1], words[2]) ? "held" : "reserved") << Qt::endl;
        } else if (words.size() == 1 && words[0] == u"surat-jalan") {
            QString nomor;
            AmbilNomorSJ(nomor);
            out << nomor << Qt::endl;
        } else {
            out << "?" << Qt::endl;
        }
    }
    DM = nullptr;
    return 0;
}
