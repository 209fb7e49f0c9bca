/*
 * Runs this program's own executable to its end with administrator rights, through pkexec unless
 * this process is already root.
 */
#include "platform/RunAsAdmin.h"

#include "platform/PkexecArguments.h"

#include <unistd.h>

namespace nookly {

ProcessRun runOwnAsAdmin(const QStringList& args, const QByteArray& input)
{
    const QString self = ownExecutable();
    if (self.isEmpty())
        return {};
    const QStringList command = adminCommand(QStringList{self} + args, ::geteuid() == 0);
    return runToEnd(command.first(), command.mid(1), input);
}

} // namespace nookly
