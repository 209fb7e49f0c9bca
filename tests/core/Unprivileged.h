#pragma once

#include "platform/ChildProcess.h"
#include "platform/OwnExecutable.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

// This test binary as the unprivileged account can run it: the checkout (and
// so the binary) may sit in a folder that account cannot enter, such as a
// clone in root's home, so as root a copy is made once in a private temporary
// folder that everyone may enter, and removed when the tests end.
inline QString unprivilegedExecutable()
{
    struct Copy {
        QString folder;
        QString binary;
        Copy()
        {
            const QString own = ownExecutable();
            if (::geteuid() != 0 || own.isEmpty()) {
                binary = own;
                return;
            }
            QByteArray pattern = QByteArrayLiteral("/tmp/nookly-unprivileged-XXXXXX");
            if (!::mkdtemp(pattern.data()))
                return;
            folder = QString::fromLocal8Bit(pattern);
            ::chmod(pattern.constData(), 0755);
            const QString copy = folder + QStringLiteral("/tests");
            if (QFile::copy(own, copy) && ::chmod(QFile::encodeName(copy).constData(), 0755) == 0)
                binary = copy;
        }
        ~Copy()
        {
            if (!folder.isEmpty())
                QDir(folder).removeRecursively();
        }
    };
    static const Copy copy;
    return copy.binary;
}

// Some cases need a folder this process may not read; as root nothing is
// unreadable, so such a case re-runs this test binary for one test as "nobody".
// The test body checks inUnprivilegedChild(): true in the re-run child.
inline bool inUnprivilegedChild()
{
    return std::getenv("NOOKLY_UNPRIVILEGED_CHILD") != nullptr;
}

// Runs the current test again in a child, with `tree` passed as NOOKLY_TREE; as
// "nobody" unless `asNobody` is false (a fresh process is all some cases need).
// Returns the child's result (its own failures printed into ours).
inline ::testing::AssertionResult runCurrentTestUnprivileged(const QString& tree, bool asNobody = true)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString filter = QStringLiteral("--gtest_filter=%1.%2")
                               .arg(QString::fromUtf8(info->test_suite_name()), QString::fromUtf8(info->name()));
    const QString binary = asNobody ? unprivilegedExecutable() : ownExecutable();
    if (binary.isEmpty())
        return ::testing::AssertionFailure() << "cannot find own binary";

    ::setenv("NOOKLY_UNPRIVILEGED_CHILD", "1", 1);
    ::setenv("NOOKLY_TREE", tree.toLocal8Bit().constData(), 1);
    // The sanitizers' leak check needs rights the child no longer has.
    const QByteArray oldAsan = qgetenv("ASAN_OPTIONS");
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    const ProcessRun r = asNobody && ::geteuid() == 0
        ? runToEnd(QStringLiteral("/usr/bin/setpriv"),
                {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                 binary, filter})
        : runToEnd(binary, {filter});
    ::unsetenv("NOOKLY_UNPRIVILEGED_CHILD");
    ::unsetenv("NOOKLY_TREE");
    ::setenv("ASAN_OPTIONS", oldAsan.constData(), 1);
    if (r.exitCode == 0 && r.out.contains("[  PASSED  ] 1 test"))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "child exit " << r.exitCode << "\n"
                                         << r.out.toStdString() << r.err.toStdString();
}

inline QString childTree()
{
    return QString::fromLocal8Bit(std::getenv("NOOKLY_TREE"));
}

} // namespace nookly
