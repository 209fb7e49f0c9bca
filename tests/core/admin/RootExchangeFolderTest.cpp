/*
 * Tests `HelperFolder`, the handle on an exchange folder, and `askingUser`. `open` yields a handle
 * only for a real folder of mode 0700 without the sticky bit, owned by the given uid and named
 * without dot, empty or trailing-slash components. It can report why it refused. Through the
 * handle, `readSkip` reads skip.txt into a list, `write` replaces a file whole through hidden side
 * names, and `has` reports whether a name is present. `askingUser` takes the uid from PKEXEC_UID,
 * or from `getuid` when that variable is unset.
 */
#include "core/admin/RootExchangeFolder.h"

#include "core/ScopedEnv.h"
#include "core/ExchangeTestSupport.h"
#include "support/TempTree.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

TEST(HelperFolder, TakesOnlyARealPrivateFolderOfTheAsker)
{
    TempTree tree;
    const QString good = privateDir(tree, "good");
    const QString open = tree.dir("open"); // 0755
    const QString file = tree.file("file");
    ::chmod(bytes(file).constData(), 0700);
    const QString link = tree.path("link");
    ASSERT_EQ(::symlink(bytes(good).constData(), bytes(link).constData()), 0);

    EXPECT_TRUE(HelperFolder::open(good, ::getuid()));
    // getuid()+1 stands for any uid that does not own the folder.
    EXPECT_FALSE(HelperFolder::open(good, ::getuid() + 1)) << "owned by someone else";
    EXPECT_FALSE(HelperFolder::open(open, ::getuid())) << "mode 0755";
    EXPECT_FALSE(HelperFolder::open(file, ::getuid())) << "not a folder";
    EXPECT_FALSE(HelperFolder::open(link, ::getuid())) << "a link to a good folder";
    std::string why;
    // A trailing slash would make the kernel resolve the link, so such names are refused by their
    // text before any lookup.
    EXPECT_FALSE(HelperFolder::open(link + "/", ::getuid(), &why)) << "a trailing slash resolves the link";
    EXPECT_EQ(why, "the exchange folder's name is empty or ends in \"/\"");
    EXPECT_FALSE(HelperFolder::open(good + "/", ::getuid())) << "never a name ending in a slash";
    // "/.", "/./." and "//" each name the same place through another text, and every one of them
    // is refused with the component reason.
    for (const QString& dotted : {link + "/.", link + "/./.", good + "/.", tree.root() + "//good"}) {
        EXPECT_FALSE(HelperFolder::open(dotted, ::getuid(), &why)) << dotted.toStdString();
        EXPECT_EQ(why, "the exchange folder's name has an empty, \".\" or \"..\" component");
    }
    EXPECT_FALSE(HelperFolder::open(tree.path("missing"), ::getuid()));
    ::chmod(bytes(good).constData(), 01700);
    EXPECT_FALSE(HelperFolder::open(good, ::getuid())) << "sticky bit";
}

TEST(HelperFolder, ReadsSkipListWithoutFollowingLinks)
{
    TempTree tree;
    const QString dir = privateDir(tree, "x");
    const auto folder = HelperFolder::open(dir, ::getuid());
    ASSERT_TRUE(folder);
    // A missing skip.txt gives an empty list, not a failure.
    EXPECT_TRUE(folder->readSkip()->isEmpty()) << "missing";

    writeText(dir + "/skip.txt", QByteArray());
    EXPECT_TRUE(folder->readSkip()->isEmpty()) << "empty";

    // Lines are kept verbatim with their spaces, quotes, backslashes and non-ASCII text. Blank
    // lines are dropped, and a last line without a newline still counts, giving 3 entries.
    writeText(dir + "/skip.txt", QString::fromUtf8("/a b\n\n/ü \"q\" \\\n/c").toUtf8());
    EXPECT_EQ(*folder->readSkip(), (QStringList{"/a b", QString::fromUtf8("/ü \"q\" \\"), "/c"}));

    QFile::remove(dir + "/skip.txt");
    const QString elsewhere = tree.file("elsewhere");
    writeText(elsewhere, "/secret");
    ASSERT_EQ(::symlink(bytes(elsewhere).constData(), bytes(dir + "/skip.txt").constData()), 0);
    EXPECT_TRUE(folder->readSkip()->isEmpty()) << "a link is not followed";

    // A skip list names a few folders: up to 1 MiB is read, more is refused whole.
    QFile::remove(dir + "/skip.txt");
    // Exactly maxSkipBytes bytes give one entry. Adding "\n" makes it maxSkipBytes+1, and then
    // `readSkip` returns nothing instead of a shortened list.
    QByteArray full(HelperFolder::maxSkipBytes, 'x');
    full[0] = '/';
    writeText(dir + "/skip.txt", full);
    ASSERT_TRUE(folder->readSkip());
    EXPECT_EQ(folder->readSkip()->size(), 1);
    writeText(dir + "/skip.txt", full + "\n");
    EXPECT_FALSE(folder->readSkip()) << "one byte over";

    QFile::remove(dir + "/skip.txt");
    ASSERT_EQ(::mkfifo(bytes(dir + "/skip.txt").constData(), 0600), 0);
    // Opening a FIFO to read would block until a writer appeared, yet `readSkip` returns an empty
    // list.
    EXPECT_TRUE(folder->readSkip()->isEmpty()) << "a pipe neither blocks nor counts";
}

TEST(HelperFolder, WritesPrivateFilesAndNeverThroughPlantedLinks)
{
    TempTree tree;
    const QString dir = privateDir(tree, "x");
    const auto folder = HelperFolder::open(dir, ::getuid());
    ASSERT_TRUE(folder);

    // Links at the result's own name and at the first side names it would try.
    const QString victim = tree.file("victim");
    writeText(victim, "keep");
    // The links sit at the final name and at the first side names `write` would use.
    for (const char* name : {"/result.json", "/.result.json.0", "/.result.json.1"})
        ASSERT_EQ(::symlink(bytes(victim).constData(), bytes(dir + name).constData()), 0);

    ASSERT_TRUE(folder->write("result.json", "{\"a\":1}"));
    // The victim still reads "keep", so no write went through any of the links.
    EXPECT_EQ(contents(victim), "keep");
    struct stat st {};
    ASSERT_EQ(::lstat(bytes(dir + "/result.json").constData(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_uid, ::getuid());
    EXPECT_EQ(contents(dir + "/result.json"), "{\"a\":1}");

    // Writing again replaces the file whole and leaves no side file behind.
    ASSERT_TRUE(folder->write("result.json", "2"));
    EXPECT_EQ(contents(dir + "/result.json"), "2");
    // Hidden and system entries are listed too, so any extra side name would show up in the
    // comparison.
    QStringList names = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    EXPECT_EQ(names, (QStringList{".result.json.0", ".result.json.1", "result.json"}));

    // A folder planted at the name makes the write fail, and nothing is left.
    QDir(dir).mkdir("progress.json");
    // A folder at the target name makes `write` fail, and the side file it used is gone
    // afterwards.
    EXPECT_FALSE(folder->write("progress.json", "x"));
    EXPECT_FALSE(QFile::exists(dir + "/.progress.json.0"));
}

TEST(HelperFolder, CancelFileIsSeenWhateverItIs)
{
    TempTree tree;
    const QString dir = privateDir(tree, "x");
    const auto folder = HelperFolder::open(dir, ::getuid());
    ASSERT_TRUE(folder);
    EXPECT_FALSE(folder->has("cancel"));
    ASSERT_EQ(::symlink("/nonexistent", bytes(dir + "/cancel").constData()), 0);
    // A dangling link counts as present, so `has` looks at the entry itself, not its target.
    EXPECT_TRUE(folder->has("cancel"));
}

TEST(HelperFolder, AskingUserComesFromPkexec)
{
    {
        // Passing nullptr unsets PKEXEC_UID for this scope.
        ScopedEnv env("PKEXEC_UID", nullptr);
        EXPECT_EQ(askingUser(), ::getuid());
    }
    struct Case {
        const char* value;
        std::optional<uid_t> user;
    };
    // Only plain decimal digits are taken. An empty value, trailing junk, a sign or a leading
    // space gives nullopt. So does 4294967295, which is uid_t(-1) on Linux, and so does
    // 99999999999, which does not fit in 32 bits.
    const Case cases[] = {
        {"1000", 1000}, {"0", 0}, {"", std::nullopt}, {"10x", std::nullopt}, {"-1", std::nullopt},
        {" 5", std::nullopt}, {"4294967295", std::nullopt}, {"99999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        ScopedEnv env("PKEXEC_UID", c.value);
        EXPECT_EQ(askingUser(), c.user) << c.value;
    }
}

// As root the helper hands every file to the user who asked.
TEST(HelperFolder, FilesBelongToTheAsker)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to hand files to another user";
    TempTree tree;
    const QString dir = privateDir(tree, "x");
    ASSERT_EQ(::chown(bytes(dir).constData(), 65534, 65534), 0);
    // With the folder given to 65534, even uid 0 is not its owner, so `open` refuses.
    EXPECT_FALSE(HelperFolder::open(dir, 0));
    const auto folder = HelperFolder::open(dir, 65534);
    ASSERT_TRUE(folder);
    // Run as root, `write` chowns the new file to the asking uid and gid and keeps mode 0600.
    ASSERT_TRUE(folder->write("progress.json", "{}"));
    struct stat st {};
    ASSERT_EQ(::lstat(bytes(dir + "/progress.json").constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

} // namespace nookly
