#pragma once

#include "XDisplay.h"

#include <QString>

#include <gtest/gtest.h>

namespace nookly {

// Runs one disabled test of this program, `childTest`, in a child process on
// the server `x` as a user whose home is `home` (settings, data and cache in
// it, the look `look` handed over by name): succeeds when it ran to the end
// and passed, and fails with its output otherwise. The child draws on a real server, so the parent stays free to
// watch it; the sanitizers' leak check forgives libdbus the buffer it keeps of
// the session bus it looked for (there is none).
testing::AssertionResult runChildTest(const XDisplay& x, const QString& home, const QString& look, const char* childTest);

} // namespace nookly
