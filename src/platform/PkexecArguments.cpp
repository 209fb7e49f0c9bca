#include "platform/PkexecArguments.h"

#include <unistd.h>

namespace nookly {

QStringList adminCommand(const QStringList& command, bool alreadyRoot)
{
    if (alreadyRoot)
        return command;
    // An argument list, never a shell string: a path of any characters reaches
    // the program as one unchanged argument.
    return QStringList{QStringLiteral("/usr/bin/pkexec")} + command;
}

ChildProcess startAsAdmin(const QStringList& command)
{
    return ChildProcess::start(adminCommand(command, ::geteuid() == 0));
}

} // namespace nookly
