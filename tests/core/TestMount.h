#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <string>

#include <sys/mount.h>

namespace nookly {

// A real mount for one test, taken away when it goes out of scope, whatever the
// test's outcome (declare it after the TempTree that holds it, so that it is
// gone before the tree is removed): a small tmpfs, or a bind mount of another
// folder, which lies on the same device. CI runs as root and may mount; where
// mounting is refused, `refused()` says so and the test skips with `why()`.
struct TestMount {
    QByteArray path;
    bool ok = false;
    int error = 0;

    explicit TestMount(const QString& where, const QString& bindFrom = {}) : path(QFile::encodeName(where))
    {
        ok = bindFrom.isEmpty()
                 ? ::mount("nookly-test", path.constData(), "tmpfs", 0, "size=4m") == 0
                 : ::mount(QFile::encodeName(bindFrom).constData(), path.constData(), nullptr, MS_BIND, nullptr) == 0;
        error = ok ? 0 : errno;
    }
    ~TestMount()
    {
        if (ok)
            ::umount2(path.constData(), MNT_DETACH);
    }
    TestMount(const TestMount&) = delete;
    TestMount& operator=(const TestMount&) = delete;

    bool refused() const { return !ok && (error == EPERM || error == EACCES); }
    std::string why() const
    {
        return refused() ? "mounting is not permitted here" : std::string("mount failed: ") + std::strerror(error);
    }
};

// Skips the test where mounting is refused, fails it where the mount failed otherwise.
#define NOOKLY_REQUIRE_MOUNT(m)                 \
    do {                                        \
        if ((m).refused())                      \
            GTEST_SKIP() << (m).why();          \
        ASSERT_TRUE((m).ok) << (m).why();       \
    } while (0)

} // namespace nookly
