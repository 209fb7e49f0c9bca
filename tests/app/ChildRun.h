#pragma once

#include "XDisplay.h"

#include <QString>

namespace nookly {

// Runs one disabled test of this program, `childTest`, in a child process on
// the server `x` as a user whose home is `home` (settings, data and cache in
// it, the look `look` handed over by name) and checks that it ran to the end
// and passed. The child draws on a real server, so the parent stays free to
// watch it; the sanitizers' leak check forgives libdbus the buffer it keeps of
// the session bus it looked for (there is none).
void runChildTest(const XDisplay& x, const QString& home, const QString& look, const char* childTest);

} // namespace nookly
