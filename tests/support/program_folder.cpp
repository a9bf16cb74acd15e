#include "support/program_folder.h"

#include <QFile>

#include "services/app_state.h"

ProgramFolder::ProgramFolder() : previousAppPath_(modStrings::AppPath) {
    modStrings::AppPath = dir_.path();
}

ProgramFolder::~ProgramFolder() {
    modStrings::DbConn.reset();
    modStrings::AppPath = previousAppPath_;
}

void ProgramFolder::write(const QString& name, const QByteArray& bytes) const {
    QFile f(file(name));
    if (f.open(QIODevice::WriteOnly)) {
        f.write(bytes);
    }
}

QByteArray ProgramFolder::read(const QString& name) const {
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
