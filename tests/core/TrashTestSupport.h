#pragma once

#include "core/ProfileScope.h"
#include "core/Unprivileged.h"
#include "platform/Platform.h"
#include "platform/RunAsAdmin.h"
#include "support/TempTree.h"

#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

// Points the user's Trash (and home) into a temporary tree for one test and
// puts the previous profile back afterwards.
class TrashProfile {
public:
    explicit TrashProfile(const TempTree& tree, const QString& home = QStringLiteral("home/me"))
        : saved_(Platform::current())
    {
        Platform p = Platform::linuxProfile();
        p.home = tree.dir(home);
        p.userTrash = p.home + QStringLiteral("/.local/share/Trash");
        p.accounts = tree.dir(QStringLiteral("home"));
        Platform::setCurrent(p);
    }
    ~TrashProfile() { Platform::setCurrent(saved_); }
    TrashProfile(const TrashProfile&) = delete;
    TrashProfile& operator=(const TrashProfile&) = delete;

    static QString trash() { return Platform::current().userTrash; }
    static QString files(const QString& name = {}) { return trash() + "/files" + (name.isEmpty() ? "" : "/" + name); }
    static QString info(const QString& name) { return trash() + "/info/" + name + ".trashinfo"; }

private:
    Platform saved_;
};

// The user "me" of an unprivileged child's tree, with the freedesktop.org
// Trash in that home.
inline Platform childHomeProfile(const QString& top)
{
    Platform p = linuxAt(top + QStringLiteral("/home/me"));
    p.userTrash = p.home + QStringLiteral("/.local/share/Trash");
    return p;
}

// A half of a Trash (files/ or info/) that is a link, and where it points in
// its home: to a folder of the account's, or to nothing.
struct TrashHalfLink {
    const char* half;
    const char* target;
};
inline constexpr TrashHalfLink trashHalfLinks[] = {
    {"files", "Music"},
    {"files", "nowhere"},
    {"info", "Documents"},
    {"info", "nowhere"},
};

// Whether anything, a link included, is at `path` (raw file-name bytes).
inline bool exists(const QByteArray& path)
{
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0;
}

inline bool exists(const QString& path)
{
    return exists(QFile::encodeName(path));
}

// Runs the disabled test `test` of this same binary as the unprivileged account
// 65534, with `name`=`value` in its environment. Returns its exit status.
inline int runTestAsNobody(const QString& test, const QString& name, const QString& value)
{
    return runToEnd(QStringLiteral("/usr/bin/setpriv"),
                    {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                     QStringLiteral("/usr/bin/env"), name + u'=' + value, QStringLiteral("ASAN_OPTIONS=detect_leaks=0"),
                     unprivilegedExecutable(), QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=") + test})
        .exitCode;
}

} // namespace nookly
