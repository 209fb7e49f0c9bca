#pragma once

#include "HangGuard.h"

#include <QSignalSpy>
#include <QTest>

namespace nookly {

// Waits until `spy` holds `count` signals, at most `ms`; whether it does.
// QSignalSpy::wait waits for one more signal than it already holds, so a
// signal delivered by whatever ran the event loop before (showing a window, a
// click, a settling step) would be missed and the wait would run to its end.
// Here those count: the spy is looked at first, then between turns of the loop.
inline bool waitForCount(const QSignalSpy& spy, qsizetype count, int ms = kHangMs)
{
    return QTest::qWaitFor([&] { return spy.count() >= count; }, ms);
}

} // namespace nookly
