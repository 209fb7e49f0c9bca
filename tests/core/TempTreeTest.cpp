// The temporary tree of a test leaves nothing behind, whatever the test made in it.
#include "core/Unprivileged.h"
#include "support/TempTree.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

namespace {

bool exists(const QByteArray& path)
{
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0;
}

void makeFolder(const QByteArray& path, mode_t mode = 0755)
{
    ASSERT_EQ(::mkdir(path.constData(), 0700), 0) << path.constData();
    ASSERT_EQ(::chmod(path.constData(), mode), 0) << path.constData();
}

void makeFile(const QByteArray& path, qint64 bytes = 0)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path.constData();
    if (bytes > 0) {
        EXPECT_EQ(::posix_fallocate(fd, 0, bytes), 0);
    }
    ::close(fd);
}

// What a removal by paths of text cannot take away: names that are no UTF-8,
// folders locked away (no rights at all; reading without writing) with more
// inside, a chain of folders deeper than a path can name, and a link to a
// folder outside the tree, which must not be followed.
void fillHostile(const QByteArray& root, const QByteArray& outside)
{
    ASSERT_NO_FATAL_FAILURE(makeFile(root + "/\xff\xfe-name", 1 << 20));

    const QByteArray locked = root + "/\xff-locked";
    ASSERT_NO_FATAL_FAILURE(makeFolder(locked));
    ASSERT_NO_FATAL_FAILURE(makeFile(locked + "/\xfe-file", 4096));
    ASSERT_NO_FATAL_FAILURE(makeFolder(locked + "/sub"));
    ASSERT_NO_FATAL_FAILURE(makeFile(locked + "/sub/f"));
    ASSERT_EQ(::chmod(locked.constData(), 0), 0);

    const QByteArray readOnly = root + "/read-only";
    ASSERT_NO_FATAL_FAILURE(makeFolder(readOnly));
    ASSERT_NO_FATAL_FAILURE(makeFile(readOnly + "/f", 4096));
    ASSERT_NO_FATAL_FAILURE(makeFolder(readOnly + "/\xff-inner"));
    ASSERT_NO_FATAL_FAILURE(makeFile(readOnly + "/\xff-inner/f"));
    ASSERT_EQ(::chmod((readOnly + "/\xff-inner").constData(), 0), 0);
    ASSERT_EQ(::chmod(readOnly.constData(), 0500), 0);

    // Forty names of 120 bytes: beyond PATH_MAX, so built relative to open folders.
    const std::string name(120, 'd');
    int fd = ::open(root.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    for (int level = 0; level < 40; ++level) {
        ASSERT_EQ(::mkdirat(fd, name.c_str(), 0755), 0) << level;
        const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        ASSERT_GE(next, 0) << level;
        fd = next;
    }
    const int last = ::openat(fd, "\xff-bottom", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    EXPECT_GE(last, 0);
    ::close(last);
    ::fchmod(fd, 0500);
    ::close(fd);

    ASSERT_EQ(::symlink(outside.constData(), (root + "/away").constData()), 0);
}

// Makes a tree in `under` (the temporary folder when empty), fills it and lets
// it go: nothing of it stays, and what the link showed outside is untouched.
void expectGoneWhole(const QString& under, const QString& outside)
{
    const QByteArray kept = QFile::encodeName(outside) + "/kept";
    QByteArray root;
    {
        TempTree tree(under);
        root = QFile::encodeName(tree.root());
        ASSERT_NO_FATAL_FAILURE(fillHostile(root, QFile::encodeName(outside)));
    }
    EXPECT_FALSE(exists(root)) << root.constData();
    EXPECT_TRUE(exists(kept));
}

} // namespace

// As root no folder is locked: the same tree is made and let go again by an
// ordinary account, in a child, inside a folder of this test's own.
TEST(TempTree, LeavesNothingOfNamesThatAreNoTextLockedFoldersOrDeepChains)
{
    if (inUnprivilegedChild()) {
        expectGoneWhole(childTree() + "/trees", childTree() + "/outside");
        return;
    }
    TempTree shared;
    shared.file("outside/kept", 4096);
    expectGoneWhole({}, shared.path("outside"));
    if (::geteuid() != 0)
        return;
    const QString trees = shared.dir("trees");
    ASSERT_EQ(::chmod(QFile::encodeName(trees).constData(), 0777), 0);
    EXPECT_TRUE(runCurrentTestUnprivileged(shared.root()));
    EXPECT_TRUE(QDir(trees).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

} // namespace nookly
