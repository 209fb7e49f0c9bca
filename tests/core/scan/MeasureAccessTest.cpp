#include "core/MeasureTest.h"

#include "core/scan/RawScan.h"
#include "core/TestMount.h"
#include "core/Unprivileged.h"

#include <QSet>

#include <cstdlib>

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
    TestMount m1(outer), m2(inner);
    NOOKLY_REQUIRE_MOUNT(m1);
    NOOKLY_REQUIRE_MOUNT(m2);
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
    TestMount bind(loop, t.path("a/b/c/d"));
    NOOKLY_REQUIRE_MOUNT(bind);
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
        TestMount bind(point, t.path(QString::fromLatin1(c.boundFrom)));
        NOOKLY_REQUIRE_MOUNT(bind);
        const RawScan r = scan(t.root());
        EXPECT_EQ(r.total, before);
        EXPECT_TRUE(r.blocked.isEmpty());
    }
}

} // namespace nookly

namespace nookly {

using namespace measure_test;

// A bind mount shows a folder of the same disk a second time, on the same
// device: wherever it is mounted in the measured tree, it is not entered, so
// what it shows is never counted there (and a folder bound from inside the tree
// is counted once). Inside a unit, the mount point's own entry counts, as that
// of any mounted volume does; a plain folder's own entry counts from depth 3.
TEST(MeasureAccess, ABindMountOfTheSameDiskIsNotCountedAgain)
{
    struct Case {
        const char* mountPoint;
        const char* boundFrom; // relative to the temporary tree; the measured root is "home"
        int depth;
    };
    const Case cases[] = {
        {"home/m", "elsewhere", 1},
        {"home/a/m", "elsewhere", 2},
        {"home/a/b/m", "elsewhere", 3},       // would be a unit
        {"home/a/b/c/m", "elsewhere", 4},     // a unit's first level
        {"home/a/b/c/d/e/m", "elsewhere", 6}, // deep inside a unit
        {"home/a/b/c/m", "home/x/y/z", 4},    // bound from inside the measured tree
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mountPoint);
        TempTree t;
        allocate(t.path("home/a/b/c/file"), 8192);
        allocate(t.path("home/a/b/c/d/e/file"), 8192);
        allocate(t.path("home/x/y/z/big"), kPublished);
        allocate(t.path("elsewhere/big"), kPublished);
        allocate(t.path("elsewhere/deeper/more"), 1 << 20);
        const QString point = t.dir(QString::fromLatin1(c.mountPoint));
        const QString from = t.path(QString::fromLatin1(c.boundFrom));
        const QString home = t.path("home");
        const qint64 unmounted = scan(home).total;
        const qint64 pointBefore = allocated(point);
        TestMount bind(point, from);
        NOOKLY_REQUIRE_MOUNT(bind);

        const RawScan r = scan(home);
        // Mounted, the mount point's entry is the bound folder's.
        EXPECT_EQ(r.total, unmounted - (c.depth >= 3 ? pointBefore : 0) + (c.depth >= 4 ? allocated(from) : 0));
        for (auto it = r.sizes.cbegin(); it != r.sizes.cend(); ++it)
            EXPECT_FALSE(it.key() == point || it.key().startsWith(point + "/")) << it.key().toStdString();
        EXPECT_TRUE(r.blocked.isEmpty());
    }
}

} // namespace nookly

namespace nookly {

using namespace measure_test;

// A file bound onto a place in the measured tree (a bind mount of one file) is
// where another mount begins, on the same device: it is counted nowhere, as a
// size or as a file, however large, wherever it lies (among the first levels,
// at a unit's start or deep inside one), and a file bound from inside the tree
// counts once, where it lies.
TEST(MeasureAccess, AFileBoundIntoTheTreeIsNotCounted)
{
    struct Case {
        const char* mountPoint;
        const char* boundFrom; // relative to the temporary tree; the measured root is "home"
    };
    const Case cases[] = {
        {"home/f", "elsewhere/big"},           // depth 1: first levels
        {"home/a/f", "elsewhere/big"},         // depth 2
        {"home/a/b/f", "elsewhere/big"},       // depth 3: in the listing of a first level
        {"home/a/b/c/f", "elsewhere/big"},     // a unit's first level
        {"home/a/b/c/d/e/f", "elsewhere/big"}, // deep inside a unit
        {"home/a/b/c/f", "home/x/y/z/big"},    // bound from inside the measured tree
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mountPoint);
        TempTree t;
        allocate(t.path("home/a/b/c/file"), 8192);
        allocate(t.path("home/a/b/c/d/e/file"), 8192);
        allocate(t.path("home/x/y/z/big"), kPublished);
        allocate(t.path("elsewhere/big"), kPublished);
        const QString point = t.file(QString::fromLatin1(c.mountPoint));
        const QString home = t.path("home");
        ScanState before;
        const qint64 unmounted = measure(home, {}, {}, before).total - allocated(point);
        TestMount bind(point, t.path(QString::fromLatin1(c.boundFrom)));
        NOOKLY_REQUIRE_MOUNT(bind);

        ScanState state;
        const RawScan r = measure(home, {}, {}, state);
        EXPECT_EQ(r.total, unmounted);
        EXPECT_EQ(state.snapshot().files, before.snapshot().files - 1);
        EXPECT_FALSE(r.sizes.contains(point));
        EXPECT_TRUE(r.blocked.isEmpty());
    }
}

} // namespace nookly
