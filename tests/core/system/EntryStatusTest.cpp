#include "core/system/EntryStatus.h"

#include "core/TestMount.h"
#include "support/TempTree.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace nookly {

namespace {

EntryStatus statusOf(const QString& path)
{
    EntryStatus s;
    EXPECT_TRUE(readStatusAt(AT_FDCWD, QFile::encodeName(path).constData(), s)) << path.toStdString();
    return s;
}

} // namespace

TEST(EntryStatus, ReadsWhatAPlainStatusReadsWithoutFollowingALink)
{
    TempTree t;
    const QString file = t.file(QStringLiteral("a/file"), 10000);
    ASSERT_EQ(::symlink("a", QFile::encodeName(t.path(QStringLiteral("link"))).constData()), 0);
    for (const QString& path : {file, t.path(QStringLiteral("a")), t.path(QStringLiteral("link"))}) {
        SCOPED_TRACE(path.toStdString());
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
        const EntryStatus s = statusOf(path);
        EXPECT_EQ(s.mode, st.st_mode);
        EXPECT_EQ(s.dev, st.st_dev);
        EXPECT_EQ(s.ino, st.st_ino);
        EXPECT_EQ(s.links, st.st_nlink);
        EXPECT_EQ(s.bytes, qint64(st.st_blocks) * 512);
        EXPECT_FALSE(s.mountRoot);
    }

    // An empty name reads the folder open as `at` itself.
    const int fd = ::open(QFile::encodeName(t.path(QStringLiteral("a"))).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    EntryStatus self, inside;
    EXPECT_TRUE(readStatusAt(fd, "", self));
    EXPECT_TRUE(readStatusAt(fd, "file", inside));
    ::close(fd);
    EXPECT_TRUE(self.isFolder());
    EXPECT_EQ(self.ino, statusOf(t.path(QStringLiteral("a"))).ino);
    EXPECT_EQ(inside.ino, statusOf(file).ino);
    EntryStatus none;
    EXPECT_FALSE(readStatusAt(AT_FDCWD, QFile::encodeName(t.path(QStringLiteral("missing"))).constData(), none));
}

// Every way an entry can lie on another mount than the walked one, and the
// kernels that give no mark of a mount's root (the mount id is then the test).
// Only a folder is on another mount because its device differs: overlayfs
// gives the files of a layer on another disk that disk's device, on its own mount.
TEST(EntryStatus, OnOtherMountTable)
{
    struct Case {
        const char* what;
        dev_t dev;
        std::uint64_t id;
        bool mountRoot;
        bool folder; // whether the answer is for a folder
        bool file;   // and for a file
    };
    const WalkedMount walked{dev_t(7), 21};
    const Case cases[] = {
        {"the same mount", 7, 21, false, false, false},
        {"another device, the same mount (a file of an overlay's layer)", 8, 21, false, true, false},
        {"a mount's root on the same device (a bind mount)", 7, 21, true, true, true},
        {"another mount id, no mark given", 7, 22, false, true, true},
        {"no mount id known", 7, 0, false, false, false},
        {"another device, no mount id known", 9, 0, false, true, true},
    };
    for (const Case& c : cases) {
        for (const mode_t type : {mode_t(S_IFDIR), mode_t(S_IFREG), mode_t(S_IFLNK)}) {
            EntryStatus s;
            s.mode = type | 0755;
            s.dev = c.dev;
            s.mountId = c.id;
            s.mountRoot = c.mountRoot;
            EXPECT_EQ(onOtherMount(s, walked), type == S_IFDIR ? c.folder : c.file) << c.what << ", type " << type;
        }
    }
    EntryStatus s;
    s.dev = 7;
    s.mountId = 22;
    EXPECT_FALSE(onOtherMount(s, WalkedMount{dev_t(7), 0})) << "the walked folder's mount id unknown";
}

// A bind mount of a folder of the same disk has the same device as the folder
// it is mounted in: only its mark (or its mount id) tells it apart.
TEST(EntryStatus, ABindMountOfTheSameDiskIsAnotherMount)
{
    TempTree t;
    t.file(QStringLiteral("source/data"), 100);
    const QString point = t.dir(QStringLiteral("tree/point"));
    const QString plain = t.dir(QStringLiteral("tree/plain"));
    TestMount bind(point, t.path(QStringLiteral("source")));
    NOOKLY_REQUIRE_MOUNT(bind);

    const EntryStatus tree = statusOf(t.path(QStringLiteral("tree")));
    const EntryStatus bound = statusOf(point);
    EXPECT_EQ(bound.dev, tree.dev) << "the same disk";
    EXPECT_EQ(bound.ino, statusOf(t.path(QStringLiteral("source"))).ino) << "the status is the bound folder's";
    EXPECT_TRUE(onOtherMount(bound, mountOf(tree)));
    EXPECT_FALSE(onOtherMount(statusOf(plain), mountOf(tree)));
    if (bound.mountId != 0) {
        EXPECT_NE(bound.mountId, tree.mountId);
    }
}

} // namespace nookly

namespace nookly {

// A file bound onto another (a bind mount of one file) is the root of a mount
// on the same device: its mark, or its mount id, tells it apart.
TEST(EntryStatus, AFileBoundOntoAnotherIsAnotherMount)
{
    TempTree t;
    const QString source = t.file(QStringLiteral("source"), 100);
    const QString point = t.file(QStringLiteral("tree/point"));
    const QString plain = t.file(QStringLiteral("tree/plain"), 100);
    TestMount bind(point, source);
    NOOKLY_REQUIRE_MOUNT(bind);

    const EntryStatus tree = statusOf(t.path(QStringLiteral("tree")));
    const EntryStatus bound = statusOf(point);
    EXPECT_EQ(bound.dev, tree.dev) << "the same disk";
    EXPECT_EQ(bound.ino, statusOf(source).ino) << "the status is the bound file's";
    EXPECT_TRUE(onOtherMount(bound, mountOf(tree)));
    EXPECT_FALSE(onOtherMount(statusOf(plain), mountOf(tree)));
    EXPECT_FALSE(onOtherMount(statusOf(source), mountOf(tree)));
}

} // namespace nookly
