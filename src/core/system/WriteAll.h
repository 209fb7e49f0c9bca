#pragma once

#include <QByteArray>

namespace nookly {

// Writes all of `bytes` to `fd`, going on after interruptions and short writes;
// false on failure. No Qt event loop: safe in a forked child.
bool writeAll(int fd, const QByteArray& bytes);

} // namespace nookly
