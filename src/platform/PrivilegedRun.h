#pragma once

#include "platform/OwnExecutable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Running a program to its end: standard input fed from a buffer, standard
// output and error collected while it runs so that neither can stall it.
struct ProcessRun {
    bool started = false; // false: the program could not be started
    int exitCode = -1;    // -1 when it ended by a signal
    QByteArray out;
    QByteArray err;
};

// `program` is an absolute path; no search path, no shell.
ProcessRun runToEnd(const QString& program, const QStringList& args, const QByteArray& input = {});

// Runs our own executable with `args` as administrator: through pkexec, which
// shows the system's password prompt (its exit status 126 means the prompt was
// dismissed), or directly when this process already runs as root.
ProcessRun runOwnAsAdmin(const QStringList& args, const QByteArray& input);
