#pragma once

#include <QString>
#include <QStringList>

namespace nookly {

struct ShellResult {
    QString out;   // standard output, UTF-8 decoded (invalid bytes become U+FFFD)
    QString err;   // standard error, decoded alike; the reason when the program could not start
    int code = -1; // exit status; -1 when it never started or a signal ended it
};

// Runs the program at an absolute path (never looked up in a search path, never
// through a shell) with `args` as its argument list, reads both of its outputs to
// their end at the same time, so neither full pipe can stall it, and waits for it.
// Blocks the calling thread; safe on any thread.
ShellResult shell(const QString& program, const QStringList& args = {});

} // namespace nookly
