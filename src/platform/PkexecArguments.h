#pragma once

#include "platform/ChildProcess.h"

#include <QStringList>

namespace nookly {

// The exit status of pkexec when the user dismissed the password prompt.
inline constexpr int kPromptDismissed = 126;

// The argument list that runs `command` with administrator rights: `command`
// itself when this process already is root, else pkexec followed by it. pkexec
// shows the desktop's password prompt and sets PKEXEC_UID to the asking user.
QStringList adminCommand(const QStringList& command, bool alreadyRoot);

// Starts `command` (an absolute program path, then its arguments) with
// administrator rights; throws std::system_error when it cannot be started.
ChildProcess startAsAdmin(const QStringList& command);

} // namespace nookly
