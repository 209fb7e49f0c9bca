/*
 * Checks runToEnd, which runs a program until it ends and returns a ProcessRun holding whether it
 * started, its exit code and both output streams in full. The cases cover arguments passed
 * unchanged, a child that writes far more than a pipe holds to standard error, programs that
 * cannot start, raw bytes, a killed child and a child given no input.
 */
#include "platform/ChildProcess.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

namespace nookly {

TEST(RunToEnd, RunsAProgramWithItsArgumentsAsGiven)
{
    // "$HOME", the quotes, "*" and the empty argument all come back as given, so nothing expands,
    // strips or drops them. printf repeats "%s|" once for each argument.
    const ProcessRun r = runToEnd("/usr/bin/printf", {"%s|", "a b", "$HOME", "'q'", "*", ""});
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "a b|$HOME|'q'|*||");
    EXPECT_EQ(r.err, "");
}

TEST(RunToEnd, AChildFloodingStandardErrorStillEndsAndIsFullyRead)
{
    // 1 MiB on standard error before standard output is written or closed: far
    // more than a pipe holds, so a reader of one stream at a time would hang.
    const ProcessRun r = runToEnd("/bin/sh", {"-c", "head -c 1048576 /dev/zero | tr '\\0' e >&2; "
                                                    "head -c 300000 /dev/zero | tr '\\0' o; exit 3"});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.err.size(), 1048576);
    EXPECT_EQ(r.out.size(), 300000);
    EXPECT_EQ(r.err.count('e'), 1048576);
}

TEST(RunToEnd, FailuresToStartGiveTheReason)
{
    TempTree t;
    const QString notExecutable = t.file("script.sh", 10);
    // The cases are a path that does not exist, a bare name with no directory, the file TempTree
    // makes, and a folder. Each one must report that it did not start and give a reason on err.
    for (const QString& program : {QString("/nonexistent/tool"), QString("sh"), notExecutable, t.root()}) {
        const ProcessRun r = runToEnd(program, {"x"});
        EXPECT_FALSE(r.started) << program.toStdString();
        EXPECT_EQ(r.exitCode, -1) << program.toStdString();
        EXPECT_EQ(r.out, "") << program.toStdString();
        EXPECT_FALSE(r.err.isEmpty()) << program.toStdString();
    }
}

TEST(RunToEnd, KeepsBytesAndEndsWithoutInput)
{
    const ProcessRun bytes = runToEnd("/usr/bin/printf", {"caf\\303\\251 \\377"});
    EXPECT_EQ(bytes.out, QByteArray("caf\xC3\xA9 \xFF"));
    // A child ended by a signal has no exit code, so exitCode is -1 while started stays true.
    const ProcessRun killed = runToEnd("/bin/sh", {"-c", "kill -KILL $$"});
    EXPECT_TRUE(killed.started);
    EXPECT_EQ(killed.exitCode, -1);
    // cat reads until its input ends, so ending with code 0 and no output shows the child sees its
    // input end instead of waiting on it.
    const ProcessRun noInput = runToEnd("/bin/cat", {});
    EXPECT_EQ(noInput.exitCode, 0);
    EXPECT_EQ(noInput.out, "");
}

} // namespace nookly
