#pragma once

#include <QString>
#include <QTemporaryDir>

// A temporary program folder for one test: AppPath points at it while the object lives,
// and DbConn is let go at the end.
class ProgramFolder {
  public:
    ProgramFolder();
    ~ProgramFolder();

    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

    // Writes a file in the folder with the given bytes.
    void write(const QString& name, const QByteArray& bytes) const;
    // The bytes of a file in the folder (empty when missing).
    QByteArray read(const QString& name) const;

  private:
    QTemporaryDir dir_;
    QString previousAppPath_;
};
