/*
 * Runs real programs through shell() and checks the exit code, standard output and standard error
 * it returns. The cases cover argument passing, a child flooding standard error, failures to
 * start, death by signal and a child given no input.
 */
#include "core/system/Shell.h"
#include "support/TempTree.h"

#include <QFile>

#include <gtest/gtest.h>

namespace nookly {

TEST(Shell, RunsAProgramWithItsArgumentsAsGiven)
{
    // Each argument arrives literally, with no quoting, expansion or globbing, and the empty one
    // still counts, since printf repeats "%s|" once per argument.
    const ShellResult r = shell("/usr/bin/printf", {"%s|", "a b", "$HOME", "'q'", "*", ""});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "a b|$HOME|'q'|*||");
    EXPECT_EQ(r.err, "");
}

TEST(Shell, AChildFloodingStandardErrorStillEndsAndIsFullyRead)
{
    // 1 MiB on standard error before standard output is written or closed: far
    // more than a pipe holds, so a reader of one stream at a time would hang.
    const ShellResult r = shell("/bin/sh", {"-c", "head -c 1048576 /dev/zero | tr '\\0' e >&2; "
                                                  "head -c 300000 /dev/zero | tr '\\0' o; exit 3"});
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.err.size(), 1048576);
    EXPECT_EQ(r.out.size(), 300000);
    EXPECT_EQ(r.err.count(u'e'), 1048576);
}

TEST(Shell, FailuresToStartGiveMinusOneAndTheReason)
{
    TempTree t;
    const QString notExecutable = t.file("script.sh", 10);
    // A missing path, a bare name with no folder, a file without execute rights and a folder all
    // fail to start.
    for (const QString& program : {QString("/nonexistent/tool"), QString("sh"), notExecutable, t.root()}) {
        const ShellResult r = shell(program, {"x"});
        EXPECT_EQ(r.code, -1) << program.toStdString();
        EXPECT_EQ(r.out, "") << program.toStdString();
        EXPECT_FALSE(r.err.isEmpty()) << program.toStdString();
    }
}

TEST(Shell, DecodesUtf8AndEndsWithoutInput)
{
    const ShellResult bytes = shell("/usr/bin/printf", {"caf\\303\\251 \\377"});
    EXPECT_EQ(bytes.out, QString::fromUtf8("café \xEF\xBF\xBD"));
    const ShellResult killed = shell("/bin/sh", {"-c", "kill -KILL $$"});
    // Death by signal also reports -1.
    EXPECT_EQ(killed.code, -1);
    const ShellResult noInput = shell("/bin/cat");
    EXPECT_EQ(noInput.code, 0);
    EXPECT_EQ(noInput.out, "");
}

} // namespace nookly
