#pragma once

#include "platform/ChildProcess.h"
#include "platform/OwnExecutable.h"

#include <QByteArray>
#include <QStringList>

namespace nookly {

// Runs our own executable with `args` as administrator: through pkexec, which
// shows the system's password prompt (its exit status 126 means the prompt was
// dismissed), or directly when this process already runs as root.
ProcessRun runOwnAsAdmin(const QStringList& args, const QByteArray& input);

} // namespace nookly
