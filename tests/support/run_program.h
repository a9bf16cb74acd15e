#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What a program that a test ran gave back; exitCode -1 when it did not start or crashed.
struct ProcessResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a program to its end with the input on its standard input.
ProcessResult RunProgram(const QString& program, const QStringList& args,
                         const QByteArray& input = {});
