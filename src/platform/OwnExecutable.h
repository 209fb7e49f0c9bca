#pragma once

#include <QString>

namespace nookly {

// Records the absolute path of this program's executable. Called first thing in
// main, before Qt starts, so that the administrator road starts the very program
// that runs; `argv0` serves when the system reports no path.
void rememberOwnExecutable(const char* argv0);

// The path recorded by rememberOwnExecutable(); when nothing was recorded, the
// system's answer at the time of the call (empty when there is none).
QString ownExecutable();

} // namespace nookly
