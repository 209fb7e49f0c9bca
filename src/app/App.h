#pragma once

namespace nookly {

// Starts the desktop application and runs its event loop.
int runApplication(int argc, char** argv);

} // namespace nookly
