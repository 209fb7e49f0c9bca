/*
 * Tests `runAsAccount`, which runs a callback in a child process acting for an `Account` and
 * reports how that child ended, and `accountOfHome`, which checks a home folder or returns the
 * reason it refuses it. Each test skips unless the effective uid is 0. The first test shows that
 * the account cannot stop its child and that a stopped child ends the call at once. The second
 * shows that the child keeps uid 0 yet reaches files only as the account. The third builds one
 * folder per refusal and expects the exact reason text for each.
 */
#include "core/admin/RootAccountChild.h"

#include "platform/ChildProcess.h"
#include "support/HangGuard.h"
#include "support/TempTree.h"

#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <future>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

namespace {

// kNobody is the uid, the gid and the only group of the account every test acts for, and the owner
// of the folders given away below.
constexpr uid_t kNobody = 65534;

const Account nobody{kNobody, kNobody, {kNobody}};

// Gives the bytes QFile would use for the name, so that raw POSIX calls see the same file.
QByteArray bytesOf(const QString& path) { return QFile::encodeName(path); }

} // namespace

// The account cannot stop the child that acts for it, and a child that is
// stopped all the same is killed at once: the batch never hangs on it.
TEST(RootAccountChild, TheAccountCannotHoldTheMove)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act for an account";
    int toTest[2];
    int toChild[2];
    // With O_CLOEXEC the pipe ends close on exec, so the `setpriv`/`kill` process started below
    // holds none of them.
    ASSERT_EQ(::pipe2(toTest, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(toChild, O_CLOEXEC), 0);
    // `runAsAccount` blocks until its child ends, so it runs on another thread and leaves this one
    // free to read the pid and send signals.
    auto end = std::async(std::launch::async, [&] {
        // The child reports its pid and then blocks reading toChild, which nothing writes. It can
        // only end by a signal. The codes 3 and 4 tell which pipe step failed.
        return runAsAccount(nobody, [&] {
            const pid_t me = ::getpid();
            if (::write(toTest[1], &me, sizeof me) != sizeof me)
                return 3;
            char go = 0;
            return ::read(toChild[0], &go, 1) == 1 ? 0 : 4;
        });
    });
    pid_t child = 0;
    // This waits for the pid, so the stop attempts below always hit a child that is already
    // running.
    ASSERT_EQ(::read(toTest[0], &child, sizeof child), ssize_t(sizeof child));

    // This runs `kill -STOP` as uid and gid 65534 with no supplementary groups. A non-zero exit
    // shows the account could not signal the child acting for it.
    const ProcessRun asOwner = runToEnd(QStringLiteral("/usr/bin/setpriv"),
                                        {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                         QStringLiteral("--clear-groups"), QStringLiteral("/bin/kill"),
                                         QStringLiteral("-STOP"), QString::number(child)});
    EXPECT_NE(asOwner.exitCode, 0) << "the account stopped the child";

    ::kill(child, SIGSTOP);
    // After root's SIGSTOP the future must be ready within kHangMs. A child left stopped would
    // otherwise keep `runAsAccount` waiting forever.
    ASSERT_EQ(end.wait_for(std::chrono::milliseconds(kHangMs)), std::future_status::ready) << "the batch hangs";
    EXPECT_EQ(end.get(), ChildEnd::stopped);
    for (int fd : {toTest[0], toTest[1], toChild[0], toChild[1]})
        ::close(fd);
}

// The child keeps root's ids but touches files only as the account may.
TEST(RootAccountChild, FilesAreTouchedWithTheAccountsRightsOnly)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act for an account";
    TempTree tree;
    const QString secret = tree.file(QStringLiteral("secret"), 10);
    ::chmod(bytesOf(secret).constData(), 0600);
    const QString theirs = tree.dir(QStringLiteral("theirs"));
    ASSERT_EQ(::chown(bytesOf(theirs).constData(), kNobody, kNobody), 0);
    const QByteArray made = bytesOf(theirs + "/made");

    const ChildEnd end = runAsAccount(nobody, [&] {
        // Each return code from 1 to 3 marks the check that failed. Only 0 maps to
        // ChildEnd::succeeded.
        if (::getuid() != 0 || ::geteuid() != 0)
            return 1;
        if (::open(bytesOf(secret).constData(), O_RDONLY | O_CLOEXEC) >= 0)
            return 2;
        // O_EXCL means the file must be created here by the child, not found already there.
        const int fd = ::open(made.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        return fd >= 0 && ::close(fd) == 0 ? 0 : 3;
    });
    EXPECT_EQ(end, ChildEnd::succeeded);
    struct stat st {};
    ASSERT_EQ(::lstat(made.constData(), &st), 0);
    // The new file belongs to kNobody even though the child's real and effective uids stayed 0.
    EXPECT_EQ(st.st_uid, kNobody);
    // Acting for uid 0 is refused before any callback runs.
    EXPECT_EQ(runAsAccount(Account{0, 0, {}}, [] { return 0; }), ChildEnd::failed) << "never as root";
}

// A home is taken only when the account database names it as its owner's home,
// inside the accounts folder; everything else says why not.
TEST(RootAccountChild, AHomeIsTakenOnlyAsTheAccountDatabaseNamesIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give folders away";
    TempTree tree;
    const QByteArray accounts = bytesOf(tree.dir(QStringLiteral("home")));
    // Each folder is made in the tree and chowned to `uid`, and its name comes back in filename
    // bytes.
    const auto owned = [&](const char* name, uid_t uid) {
        const QString path = tree.dir(QString::fromLatin1(name));
        EXPECT_EQ(::chown(bytesOf(path).constData(), uid, uid), 0);
        return bytesOf(path);
    };
    const QByteArray rooted = owned("home/rooty", 0);
    const QByteArray notItsHome = owned("home/nobodys", kNobody);
    const QByteArray outside = owned("elsewhere", kNobody);
    // This counts up from 54321 to the first uid with no passwd entry, so "ownerless" really has
    // no account.
    uid_t ghost = 54321;
    while (::getpwuid(ghost))
        ++ghost;
    const QByteArray ownerless = owned("home/ghost", ghost);
    const QByteArray link = accounts + "/link";
    // A link inside the accounts folder to a real home is still refused as "not a folder", so the
    // link is never followed.
    ASSERT_EQ(::symlink(notItsHome.constData(), link.constData()), 0);

    const struct {
        QByteArray home;
        const char* why;
    } cases[] = {
        {rooted, "the home folder belongs to root"},
        {notItsHome, "the folder is not its owner's home folder"},
        {outside, "the home folder is not inside the accounts folder"},
        {ownerless, "the home folder's owner has no account"},
        {link, "the home folder is missing or not a folder"},
        {accounts + "/missing", "the home folder is missing or not a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.home.toStdString());
        // The variant holds a `std::string` reason when the home is refused.
        const auto found = accountOfHome(c.home, accounts);
        ASSERT_TRUE(std::holds_alternative<std::string>(found));
        EXPECT_EQ(std::get<std::string>(found), c.why);
    }
}

} // namespace nookly
