#pragma once

#include "platform/ChildProcess.h"

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace nookly {

// Runs `command` as root in a private mount namespace whose /etc/passwd is a
// copy of the real one in which each account of `homes` lives where it says,
// so the privileged side can be tried against homes of the test's own making.
// The copy is written at `passwd` and left for the caller; a run that never
// started (the database could not be written) comes back empty.
inline ProcessRun runWithAccountHomes(const QMap<uid_t, QString>& homes, const QString& passwd,
                                      const QStringList& command, const QByteArray& input)
{
    QFile real(QStringLiteral("/etc/passwd"));
    if (!real.open(QIODevice::ReadOnly))
        return {};
    QByteArray database;
    for (const QByteArray& line : real.readAll().split('\n')) {
        QByteArrayList fields = line.split(':');
        if (fields.size() == 7 && homes.contains(uid_t(fields[2].toUInt())))
            fields[5] = QFile::encodeName(homes.value(uid_t(fields[2].toUInt())));
        if (!line.isEmpty())
            database += fields.join(':') + '\n';
    }
    QFile fake(passwd);
    if (!fake.open(QIODevice::WriteOnly) || fake.write(database) != database.size())
        return {};
    fake.close();
    const QString script = QStringLiteral("mount --bind \"$0\" /etc/passwd && exec \"$@\"");
    return runToEnd(QStringLiteral("/usr/bin/unshare"),
                    QStringList{QStringLiteral("--mount"), QStringLiteral("--"), QStringLiteral("/bin/sh"),
                                QStringLiteral("-c"), script, passwd}
                        + command,
                    input);
}

} // namespace nookly
