#pragma once

#include <QStringList>

namespace nookly {

// The measuring helper: `args` are the process's arguments, the program path
// first, then "--helper", the folder to measure and the exchange folder. Measures
// the folder as an in-process scan would, writing "progress.json" every 0.3 s and
// stopping early once a "cancel" file appears, then writes "result.json".
// Returns the process's exit status: 0 once measuring ran (also when the result
// could not be written); 2 when an argument is missing or the exchange folder is
// refused, in which case nothing is created.
int runHelper(const QStringList& args);

} // namespace nookly
