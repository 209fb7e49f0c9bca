#pragma once

namespace nookly {

// Linux keeps a niceness for each thread, not one per process as POSIX has it,
// so a thread can give way to the others of its own process.

// The least priority a thread can have.
inline constexpr int lowestPriorityNice = 19;

// The calling thread's niceness (0 when it cannot be read).
int threadNice();

// Lowers the calling thread's priority to niceness `nice` (at most
// lowestPriorityNice). A thread that already runs at that or a lower priority
// keeps its own: raising a priority is never asked for, as it needs privileges
// the program must not rely on. Returns whether the thread now runs at `nice`
// or below.
bool lowerThreadPriority(int nice);

} // namespace nookly
