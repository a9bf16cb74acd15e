// vantrel-initdb FOLDER [--password-stdin]: creates the station database and its owner-only
// password file in FOLDER. The password comes from standard input (one line) or is made at
// random; it is never printed.
// vantrel-initdb --starter-ini FOLDER: writes a starter settings file quillet.INI into FOLDER,
// never over an existing one.
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "platform/error.h"
#include "services/database_setup.h"
#include "services/starter_settings.h"

namespace {

int Usage() {
    std::fputs(
        "usage: vantrel-initdb FOLDER [--password-stdin]\n"
        "       vantrel-initdb --starter-ini FOLDER\n",
        stderr);
    return 2;
}

// A password typed at a terminal would stand on the screen: while it is read, the terminal
// echoes the line break alone. Input from a pipe is left as it is.
class TerminalEchoOff {
  public:
    TerminalEchoOff() {
        if (::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved_) == 0) {
            termios quiet = saved_;
            quiet.c_lflag = (quiet.c_lflag & ~tcflag_t(ECHO)) | ECHONL;
            active_ = ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet) == 0;
        }
    }
    ~TerminalEchoOff() {
        if (active_) {
            ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
        }
    }
    TerminalEchoOff(const TerminalEchoOff&) = delete;
    TerminalEchoOff& operator=(const TerminalEchoOff&) = delete;

  private:
    termios saved_{};
    bool active_ = false;
};

int Fail(const platform::Error& error) {
    std::fprintf(stderr, "vantrel-initdb: %s\n", error.description().toLocal8Bit().constData());
    return 1;
}

int MakeStarterIni(const QString& folder) {
    try {
        modStrings::CreateStarterIni(folder);
    } catch (const platform::Error& error) {
        return Fail(error);
    }
    std::printf("Created the starter settings file quillet.INI in %s\n",
                QFile::encodeName(folder).constData());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool fromStdin = args.removeAll(QStringLiteral("--password-stdin")) > 0;
    const bool starterIni = args.removeAll(QStringLiteral("--starter-ini")) > 0;
    if (args.size() != 1 || args.first().startsWith(QLatin1Char('-')) ||
        (fromStdin && starterIni)) {
        return Usage();
    }
    const QString folder = args.first();
    if (starterIni) {
        return MakeStarterIni(folder);
    }
    QString password;
    if (fromStdin) {
        QFile input;
        if (!input.open(stdin, QIODevice::ReadOnly)) {
            std::fputs("vantrel-initdb: standard input could not be read\n", stderr);
            return 1;
        }
        QByteArray line;
        {
            const TerminalEchoOff echoOff;
            line = input.readLine();
        }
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
        return Fail(error);
    }
    std::printf("Created the station database and its password file in %s\n",
                QFile::encodeName(folder).constData());
    return 0;
}
