#include "platform/PkexecArguments.h"
#include "platform/ChildProcess.h"
#include "platform/OwnExecutable.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

#include <system_error>

namespace nookly {

namespace {

ChildProcess sh(const char* script)
{
    return ChildProcess::start({QStringLiteral("/bin/sh"), QStringLiteral("-c"), QString::fromUtf8(script)});
}

} // namespace

TEST(ChildProcess, KeepsOutputErrorsAndExitCode)
{
    ChildProcess p = sh("printf 'out'; printf 'err' >&2; exit 7");
    p.wait();
    EXPECT_FALSE(p.running());
    EXPECT_EQ(p.exitCode(), 7);
    EXPECT_EQ(p.output(), "out");
    EXPECT_EQ(p.errors(), "err");
}

TEST(ChildProcess, ArgumentsArriveUnchanged)
{
    const QStringList words{QStringLiteral("a b"), QStringLiteral("it's"), QStringLiteral("\"q\""),
                            QStringLiteral("back\\slash"), QString::fromUtf8("ünï $HOME `x`"), QString()};
    QStringList command{QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("printf '%s\\0' \"$@\""),
                        QStringLiteral("sh")};
    ChildProcess p = ChildProcess::start(command + words);
    p.wait();
    QStringList got;
    for (const QByteArray& w : p.output().split('\0'))
        got.append(QString::fromUtf8(w));
    got.removeLast(); // after the last terminator
    EXPECT_EQ(got, words);
}

// A program that prints far more than a pipe holds still runs to its end.
TEST(ChildProcess, FloodOfOutputNeverStallsIt)
{
    ChildProcess p = sh("head -c 3000000 /dev/zero; head -c 3000000 /dev/zero >&2; exit 0");
    p.wait();
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(p.output().size(), 3000000);
    EXPECT_EQ(p.errors().size(), 3000000);
}

// Input larger than any socket buffer is fed while the echoed output is read.
TEST(ChildProcess, InputIsFedWhileOutputIsRead)
{
    QByteArray input(3000000, 'x');
    input[0] = '\0';
    const ProcessRun run = runToEnd(QStringLiteral("/bin/cat"), {}, input);
    EXPECT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, input);

    // A program that reads none of it still ends, and the rest is dropped quietly.
    const ProcessRun deaf = runToEnd(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec 0<&-; exit 3")},
                                     input);
    EXPECT_EQ(deaf.exitCode, 3);

    EXPECT_FALSE(runToEnd(QStringLiteral("/nonexistent/program"), {}, input).started);
}

TEST(ChildProcess, WaitForReturnsWhileItRunsAndEndsWhenItEnds)
{
    ChildProcess p = sh("read line; exit 0"); // stdin is /dev/null: ends at once
    while (p.waitFor(50)) {
    }
    EXPECT_EQ(p.exitCode(), 0);

    // Runs until the test lets it end, however long a busy machine takes to
    // come back to the test.
    TempTree tree;
    ChildProcess slow = ChildProcess::start({QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                                             QStringLiteral("while [ ! -e \"$1\" ]; do sleep 0.01; done"),
                                             QStringLiteral("sh"), tree.path(QStringLiteral("go"))});
    EXPECT_TRUE(slow.waitFor(10)); // short: the wait must end by its time, the child cannot end first
    EXPECT_TRUE(slow.running());
    EXPECT_FALSE(slow.exitCode());
    tree.file(QStringLiteral("go"));
    slow.wait();
    EXPECT_EQ(slow.exitCode(), 0);
}

TEST(ChildProcess, SignalMeansNoExitCode)
{
    ChildProcess p = sh("kill -KILL $$");
    p.wait();
    EXPECT_FALSE(p.exitCode().has_value());
}

TEST(ChildProcess, StartFailuresThrow)
{
    EXPECT_THROW(ChildProcess::start({QStringLiteral("/nonexistent/program")}), std::system_error);
    EXPECT_THROW(ChildProcess::start({QStringLiteral("sh")}), std::system_error);
    EXPECT_THROW(ChildProcess::start({}), std::system_error);
}

TEST(AdminLauncher, PkexecGetsTheCommandAsSeparateArguments)
{
    const QStringList command{QStringLiteral("/opt/my app/nookly"), QStringLiteral("--helper"),
                              QStringLiteral("/home/a 'b'"), QStringLiteral("/run/user/1000/x")};
    EXPECT_EQ(adminCommand(command, true), command);
    EXPECT_EQ(adminCommand(command, false), QStringList{QStringLiteral("/usr/bin/pkexec")} + command);
}

TEST(OwnExecutable, IsThisProgramsAbsolutePath)
{
    const QString exe = ownExecutable();
    EXPECT_TRUE(exe.startsWith(u'/'));
    EXPECT_TRUE(exe.endsWith(QStringLiteral("nookly_platform_tests")));
}

} // namespace nookly
