#include "core/MeasureTest.h"

#include "core/scan/RawScan.h"
#include "core/Unprivileged.h"

#include <QSet>

#include <cerrno>
#include <cstdlib>

#include <sys/mount.h>
#include <sys/wait.h>

namespace nookly {

using namespace measure_test;

namespace {

// Root reads every folder, so the cases of unreadable folders run in a second
// copy of this test binary as user nobody, which finds the tree in this variable.
constexpr char kFixtureEnv[] = "NOOKLY_MEASURE_UNREADABLE_TREE";

// Runs `filter` of this binary as user nobody; returns its exit status.
int runAsNobody(const char* filter, const QString& fixture)
{
    // A copy the unprivileged account can reach, wherever the checkout lies.
    const QByteArray binary = QFile::encodeName(unprivilegedExecutable());
    if (binary.isEmpty())
        return -1;
    const char* self = binary.constData();
    const QByteArray filterArg = QByteArray("--gtest_filter=") + filter;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv(kFixtureEnv, QFile::encodeName(fixture).constData(), 1);
        // Leak checking needs to trace the process, which an unprivileged child may not.
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        const char* argv[] = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                              self,      filterArg.constData(), nullptr};
        ::execvp("setpriv", const_cast<char* const*>(argv));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void lock(const QString& path) { ::chmod(QFile::encodeName(path).constData(), 0); }

void expectUnreadableCases(const QString& fixture)
{
    // An unreadable root: only the root, at 0, and blocked.
    const QString locked = fixture + "/locked";
    const RawScan none = scan(locked);
    EXPECT_EQ(none.root, locked);
    EXPECT_EQ(none.sizes, (QHash<QString, qint64>{{locked, 0}}));
    EXPECT_EQ(none.blocked, QStringList{locked});
    EXPECT_EQ(none.total, 0);
    EXPECT_TRUE(toJson(none).contains("\"sizes\":{\"" + QFile::encodeName(locked) + "\":0}"));

    // Inside a tree: first levels count nothing of an unreadable folder, units
    // count its own entry (and block it down to level 3 only).
    const QString tree = fixture + "/tree";
    const RawScan r = scan(tree);
    const QString c = tree + "/a/b/c";
    const QString u = tree + "/a/b/u";
    EXPECT_EQ(r.total, under(c) + allocated(u)) << "readable entries and the locked folders' own";
    EXPECT_FALSE(r.blocked.isEmpty());
    if (!r.blocked.isEmpty()) {
        EXPECT_EQ(r.blocked.first(), tree + "/x") << "first levels come first";
    }
    EXPECT_EQ(QSet<QString>(r.blocked.begin(), r.blocked.end()),
              (QSet<QString>{tree + "/x", c + "/d", u}));
}

struct Mount {
    QByteArray path;
    bool ok = false;
    int error = 0;
    explicit Mount(const QString& where, const QString& bindFrom = {}) : path(QFile::encodeName(where))
    {
        ok = bindFrom.isEmpty()
                 ? ::mount("nookly-test", path.constData(), "tmpfs", 0, "size=4m") == 0
                 : ::mount(QFile::encodeName(bindFrom).constData(), path.constData(), nullptr, MS_BIND, nullptr) == 0;
        error = ok ? 0 : errno;
    }
    ~Mount()
    {
        if (ok)
            ::umount2(path.constData(), MNT_DETACH);
    }
};

} // namespace

TEST(MeasureAccess, UnreadableRootAndFolders)
{
    if (const char* fixture = ::getenv(kFixtureEnv)) {
        expectUnreadableCases(QFile::decodeName(fixture));
        return;
    }
    TempTree t;
    t.dir("locked");
    allocate(t.path("tree/x/inside"), kPublished);
    allocate(t.path("tree/a/b/c/d/inside"), kPublished);
    allocate(t.path("tree/a/b/c/e/f/g/h/inside"), kPublished);
    allocate(t.path("tree/a/b/c/file"), 8192);
    allocate(t.path("tree/a/b/u/inside"), kPublished);
    const QByteArray bad = QFile::encodeName(t.path("tree")) + "/\xff-locked";
    ASSERT_EQ(::mkdir(bad.constData(), 0), 0); // unreadable and unnameable: counts 0, never shown
    for (const char* folder : {"locked", "tree/x", "tree/a/b/c/d", "tree/a/b/c/e/f/g/h", "tree/a/b/u"})
        lock(t.path(folder));

    if (::geteuid() != 0) {
        expectUnreadableCases(t.root());
        return;
    }
    EXPECT_EQ(runAsNobody("MeasureAccess.UnreadableRootAndFolders", t.root()), 0);
}

TEST(MeasureAccess, MountsInsideTheTreeAreNotEntered)
{
    TempTree t;
    allocate(t.path("a/b/c/file"), 8192);
    const QString outer = t.dir("a/m");      // depth 2
    const QString inner = t.dir("a/b/c/m");  // level 1 of a unit
    Mount m1(outer), m2(inner);
    if (!m1.ok || !m2.ok) {
        const int why = m1.ok ? m2.error : m1.error;
        if (why == EPERM || why == EACCES)
            GTEST_SKIP() << "mounting is not permitted here";
        FAIL() << "mount failed: " << why;
    }
    allocate(outer + "/inside", 1 << 20);
    allocate(inner + "/inside", 1 << 20);
    ASSERT_TRUE(QDir().mkpath(outer + "/x/y"));

    const RawScan r = scan(t.root());
    const QString c = t.path("a/b/c");
    EXPECT_EQ(r.total, allocated(c) + allocated(c + "/file") + allocated(inner));
    EXPECT_TRUE(r.blocked.isEmpty());
    EXPECT_FALSE(r.sizes.contains(outer));
}

TEST(MeasureAccess, AFolderMountedInsideItselfIsCountedOnce)
{
    // A bind mount stays on the same device, so only the cycle test stops the walk.
    TempTree t;
    allocate(t.path("a/b/c/file"), 8192);
    allocate(t.path("a/b/c/d/e/file"), 8192);
    const QString loop = t.dir("a/b/c/d/e/loop");
    Mount bind(loop, t.path("a/b/c/d"));
    if (!bind.ok) {
        if (bind.error == EPERM || bind.error == EACCES)
            GTEST_SKIP() << "mounting is not permitted here";
        FAIL() << "mount failed: " << bind.error;
    }
    const QString c = t.path("a/b/c");
    const qint64 once = allocated(c) + allocated(c + "/file") + allocated(c + "/d") + allocated(c + "/d/e") +
                        allocated(c + "/d/e/file");
    for (int run = 0; run < 5; ++run) {
        const RawScan r = scan(t.root());
        EXPECT_EQ(r.total, once);
        EXPECT_TRUE(r.blocked.isEmpty());
    }
}

} // namespace nookly

namespace nookly {

using namespace measure_test;

// A folder bound onto a place inside itself is one of its own ancestors wherever
// the loop starts: among the first levels, at a unit's start or inside a unit.
TEST(MeasureAccess, ABindMountOfAnAncestorIsNeverEnteredAtAnyLevel)
{
    struct Case {
        const char* mountPoint;
        const char* boundFrom; // relative to the tree; "" is the measured root
        bool counted;          // whether the mount point's own entry counts when unmounted
    };
    const Case cases[] = {
        {"loop", "", false},              // depth 1: first levels
        {"a/loop", "a", false},           // depth 2: first levels
        {"a/b/loop", "", true},           // depth 3: a unit that is the root again
        {"a/b/c/loop", "a/b", true},      // inside a unit, bound to a first level
        {"a/b/c/d/loop", "a/b/c", true},  // inside a unit, bound to the unit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mountPoint);
        TempTree t;
        allocate(t.path("file"), 8192);
        allocate(t.path("a/file"), 8192);
        allocate(t.path("a/b/c/file"), 8192);
        allocate(t.path("a/b/c/d/e/file"), 8192);
        const QString point = t.dir(QString::fromLatin1(c.mountPoint));
        const qint64 before = scan(t.root()).total - (c.counted ? allocated(point) : 0);
        Mount bind(point, t.path(QString::fromLatin1(c.boundFrom)));
        if (!bind.ok) {
            if (bind.error == EPERM || bind.error == EACCES)
                GTEST_SKIP() << "mounting is not permitted here";
            FAIL() << "mount failed: " << bind.error;
        }
        const RawScan r = scan(t.root());
        EXPECT_EQ(r.total, before);
        EXPECT_TRUE(r.blocked.isEmpty());
    }
}

} // namespace nookly
