#pragma once

#include <functional>

class QObject;

namespace nookly {

// Catches the signals that tell the process to end: SIGTERM (`kill`, the
// session's end), SIGHUP (the session or terminal gone) and SIGINT (Ctrl+C in
// a terminal), unless SIGINT is ignored when this is called, as it is for a
// program a shell starts in the background. Needs no Qt, so `main` calls it
// before anything else starts: a signal that comes while the toolkit starts no
// longer ends the process, it is kept for quitOnSignals. The handlers stay for
// the life of the process. Nothing is blocked, so the programs it starts
// inherit no mask. Only the first call does anything; whether the signals are
// caught.
bool catchEndingSignals();

// Runs `quit` from the calling thread's event loop for the signals
// catchEndingSignals caught (it is called here when it was not yet). A signal
// caught before this call, or before the loop runs, is told once the loop
// runs. Once `context` is gone, or the loop has ended, a signal changes
// nothing, so the program's own ending goes on to its end. Once per process.
void quitOnSignals(QObject* context, std::function<void()> quit);

} // namespace nookly
