#pragma once

namespace nookly {

// How long a test waits for what it started (a signal, a state, a thread's or a
// process's end, a server or a window manager) before it calls it hung. A wait
// that passes returns the moment its thing happens, so the cap costs a passing
// run nothing; it only has to outlast a machine busy with other work, where a
// first start (a sanitized program, the MIME database and an icon theme read
// for the first time) can take many seconds.
//
// A wait that stands for "this must not happen" is no such wait: it stays
// short, and says so beside it.
inline constexpr int kHangMs = 60'000;

} // namespace nookly
