#pragma once

#include <functional>

class QObject;

namespace nookly {

// Runs `quit` from the calling thread's event loop when the process is told to
// end: SIGTERM (`kill`, the session's end), SIGHUP (the session or terminal
// gone) and SIGINT (Ctrl+C in a terminal), unless SIGINT is ignored when this
// is called, as it is for a program a shell starts in the background. A signal
// that comes before the loop runs is told once it runs. The handlers stay for
// the life of the process: once `context` is gone, or the loop has ended, a
// signal changes nothing, so the program's own ending goes on to its end.
// Nothing is blocked, so the programs it starts inherit no mask. Once per
// process.
void quitOnSignals(QObject* context, std::function<void()> quit);

} // namespace nookly
