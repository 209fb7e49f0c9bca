/*
 * Runs one test of this same binary in a child process and reports the outcome as a gtest
 * assertion result. The child gets the X server's environment, a home of its own with its
 * settings, data and cache folders inside it, and a leak-check suppressions file written into that
 * home. The parent then waits, kills a child that overruns, and judges the run by its exit status
 * and by gtest's own summary in the merged output.
 */
#include "ChildRun.h"

#include "support/HangGuard.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace nookly {

testing::AssertionResult runChildTest(const XDisplay& x, const QString& home, const QString& look, const char* childTest)
{
    QFile supp(home + QStringLiteral("/lsan.supp"));
    if (!supp.open(QIODevice::WriteOnly))
        return testing::AssertionFailure() << "cannot write " << supp.fileName().toStdString();
    supp.write("leak:libdbus-1.so\n");
    supp.close();

    // Starts from the system environment as `x` extends it, so the child inherits everything but
    // what is overridden below.
    QProcessEnvironment env = x.environment(QProcessEnvironment::systemEnvironment());
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("NOOKLY_JOURNEY_LOOK"), look);
    env.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("suppressions=") + supp.fileName());
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The running binary is relaunched; without the flag to run disabled tests, a filter naming a
    // DISABLED_ test would select nothing.
    child.start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=") + QString::fromLatin1(childTest)});
    if (!child.waitForStarted(kHangMs))
        return testing::AssertionFailure() << "the child did not start: " << child.errorString().toStdString();
    const bool ended = child.waitForFinished(300000);
    // A child that overran is killed and reaped before its output is read, so the failure message
    // still carries what it printed.
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    const std::string out = child.readAll().toStdString();
    if (!ended)
        return testing::AssertionFailure() << "the child's run did not end within 5 minutes\n" << out;
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return testing::AssertionFailure() << "the child's run failed (exit code " << child.exitCode() << ")\n" << out;
    // A filter that matched no test exits with code 0, so success also needs the summary of
    // exactly one passed test; "10 tests" does not match.
    if (out.find("[  PASSED  ] 1 test") == std::string::npos)
        return testing::AssertionFailure() << "the child ran no test to its end\n" << out;
    return testing::AssertionSuccess();
}

} // namespace nookly
