#include "core/Unprivileged.h"

#include "platform/ChildProcess.h"

namespace nookly {

// The checkout may lie where the unprivileged account cannot enter (a clone in
// root's home): the cases that run as that account run a copy it can reach.
TEST(Unprivileged, TheAccountRunsACopyOfTheTestsItCanReach)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root re-runs tests as another account";
    const QString copy = unprivilegedExecutable();
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_NE(copy, ownExecutable());
    const ProcessRun run = runToEnd(QStringLiteral("/usr/bin/setpriv"),
                                    {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                     QStringLiteral("--clear-groups"), QStringLiteral("/usr/bin/env"),
                                     QStringLiteral("ASAN_OPTIONS=detect_leaks=0"), copy,
                                     QStringLiteral("--gtest_list_tests"),
                                     QStringLiteral("--gtest_filter=Unprivileged.*")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("TheAccountRunsACopyOfTheTestsItCanReach"));
}

} // namespace nookly
