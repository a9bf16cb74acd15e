// vantrel-initdb FOLDER [--password-stdin]: creates the station database and its owner-only
// password file in FOLDER. The password comes from standard input (one line) or is made at
// random; it is never printed.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "platform/error.h"
#include "services/database_setup.h"

namespace {

int Usage() {
    std::fputs("usage: vantrel-initdb FOLDER [--password-stdin]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool fromStdin = args.removeAll(QStringLiteral("--password-stdin")) > 0;
    if (args.size() != 1 || args.first().startsWith(QLatin1Char('-'))) {
        return Usage();
    }
    const QString folder = args.first();
    QString password;
    if (fromStdin) {
        QFile input;
        if (!input.open(stdin, QIODevice::ReadOnly)) {
            std::fputs("vantrel-initdb: standard input could not be read\n", stderr);
            return 1;
        }
        QByteArray line = input.readLine();
        while (line.endsWith('\n') || line.endsWith('\r')) {
            line.chop(1);
        }
        password = QString::fromUtf8(line);
        if (password.isEmpty()) {
            std::fputs("vantrel-initdb: no password on standard input\n", stderr);
            return 1;
        }
    } else {
        password = modStrings::GenerateDatabasePassword();
    }
    try {
        modStrings::CreateStationDatabase(folder, password);
    } catch (const platform::Error& error) {
        std::fprintf(stderr, "vantrel-initdb: %s\n", error.description().toLocal8Bit().constData());
        return 1;
    }
    std::printf("Created the station database and its password file in %s\n",
                QFile::encodeName(folder).constData());
    return 0;
}
