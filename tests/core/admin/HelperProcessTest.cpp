// The real `nookly --helper`, started as a process of its own.
#include "core/admin/MeasureAsAdmin.h"
#include "core/admin/ScanFailure.h"
#include "core/scan/Measure.h"
#include "core/scan/Progress.h"
#include "core/scan/RawScan.h"

#include "core/ExchangeTestSupport.h"
#include "core/ScopedEnv.h"
#include "core/Unprivileged.h"
#include "support/TempTree.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

namespace {

const QString kNookly = QStringLiteral(NOOKLY_BINARY);

ChildProcess runNookly(const QStringList& args)
{
    ChildProcess p = ChildProcess::start(QStringList{kNookly} + args);
    p.wait();
    return p;
}

// A file whose allocated size passes the publishing threshold, without writing it.
void bigFile(const TempTree& tree, const QString& relative)
{
    const QString path = tree.file(relative);
    const int fd = ::open(bytes(path).constData(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::posix_fallocate(fd, 0, 160LL * 1024 * 1024), 0);
    ::close(fd);
}

// The real helper through the administrator road, without a password prompt.
HelperRoad realRoad(const QString& tempFolder, const QString& executable = kNookly)
{
    HelperRoad road;
    road.tempFolder = tempFolder;
    road.executable = executable;
    road.start = [](const QStringList& command) { return ChildProcess::start(command); };
    return road;
}

// `files` empty files in each of `units` folders at depth 3 below `root` (the
// depth where a scan's work units begin, which a cancel stops), spread over
// `groups` folders at depth 1: many entries to look at, one call each to make.
void emptyFiles(const QString& root, int groups, int units, int files)
{
    const int top = ::open(bytes(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(top, 0);
    for (int i = 0; i < groups; ++i) {
        const QByteArray group = "g" + QByteArray::number(i);
        ASSERT_EQ(::mkdirat(top, group.constData(), 0755), 0);
        ASSERT_EQ(::mkdirat(top, (group + "/in").constData(), 0755), 0);
        for (int j = 0; j < units; ++j) {
            const QByteArray unit = group + "/in/u" + QByteArray::number(j);
            ASSERT_EQ(::mkdirat(top, unit.constData(), 0755), 0);
            const int folder = ::openat(top, unit.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ASSERT_GE(folder, 0);
            for (int k = 0; k < files; ++k)
                ASSERT_EQ(::mknodat(folder, QByteArray::number(k).constData(), S_IFREG | 0644, 0), 0);
            ::close(folder);
        }
    }
    ::close(top);
}

void expectSameScan(RawScan a, RawScan b)
{
    // Units finish in any order, so blocked folders are compared as a multiset.
    std::sort(a.blocked.begin(), a.blocked.end());
    std::sort(b.blocked.begin(), b.blocked.end());
    EXPECT_EQ(a.root, b.root);
    EXPECT_EQ(a.sizes, b.sizes);
    EXPECT_EQ(a.blocked, b.blocked);
    EXPECT_EQ(a.total, b.total);
}

} // namespace

// A missing argument ends the helper with 2 and creates nothing; it never needs
// a display (the platform plugin named here does not exist).
TEST(HelperProcess, MissingArgumentsEndWithTwoAndCreateNothing)
{
    ScopedEnv noDisplay("QT_QPA_PLATFORM", "nookly-no-such-platform");
    TempTree tree;
    const QString root = tree.dir("root");
    const QList<QStringList> calls{{"--helper"}, {"--helper", root}};
    for (const QStringList& args : calls) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const ChildProcess p = runNookly(args);
        EXPECT_EQ(p.exitCode(), 2);
        EXPECT_EQ(p.errors(), QByteArray("--helper: refused: expected the folder to measure and the exchange folder\n"));
        EXPECT_TRUE(entries(root).isEmpty());
        EXPECT_EQ(entries(tree.root()), QStringList{"root"});
    }
}

// Only the exact second argument "--helper" makes a helper; anything else starts
// the application, which here fails to find its (made-up) display platform.
TEST(HelperProcess, OtherwiseTheApplicationStarts)
{
    ScopedEnv noDisplay("QT_QPA_PLATFORM", "nookly-no-such-platform");
    TempTree tree;
    const QString root = tree.dir("root");
    const QString folder = privateDir(tree, "x");
    const QList<QStringList> calls{
        {"--HELPER", root, folder}, {"--helper=1", root, folder}, {"x", "--helper", root, folder}, {}};
    for (const QStringList& args : calls) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const ChildProcess p = runNookly(args);
        EXPECT_NE(p.exitCode(), 0);
        EXPECT_NE(p.exitCode(), 2);
        EXPECT_TRUE(p.errors().contains("nookly-no-such-platform")) << p.errors().toStdString();
        EXPECT_TRUE(entries(folder).isEmpty());
    }
}

// The last progress record is taken at the end: every unit done, and the bytes
// counted, as an in-process scan of the same tree counts them. Folders' own
// entries are in the result's total only, so the record stays below it.
TEST(HelperProcess, TheLastProgressRecordIsTheFinalCount)
{
    TempTree tree;
    const QString folder = privateDir(tree, "x");
    const QString root = tree.dir("root");
    for (int i = 0; i < 40; ++i)
        tree.file(QStringLiteral("root/a/b/unit%1/c/file").arg(i), 4096);
    ASSERT_EQ(runNookly({"--helper", root, folder}).exitCode(), 0);
    const auto scan = rawScanFromJson(contents(folder + "/result.json"));
    const auto progress = progressFromJson(contents(folder + "/progress.json"));
    ASSERT_TRUE(scan);
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->units, 40);
    EXPECT_EQ(progress->done, progress->units);
    ScanState inProcess;
    const RawScan same = measure(root, QString(), {}, inProcess);
    EXPECT_EQ(same.total, scan->total);
    EXPECT_EQ(progress->bytes, inProcess.snapshot().bytes);
    EXPECT_LT(progress->bytes, scan->total) << "the folders' own entries were added";
}

TEST(HelperProcess, MissingRootStillEndsWithAResult)
{
    TempTree tree;
    const QString folder = privateDir(tree, "x");
    const QString root = tree.path("missing");
    const ChildProcess p = runNookly({"--helper", root, folder, "extra"});
    EXPECT_EQ(p.exitCode(), 0);
    const auto scan = rawScanFromJson(contents(folder + "/result.json"));
    ASSERT_TRUE(scan);
    EXPECT_EQ(scan->root, root);
    EXPECT_EQ(scan->total, 0);
}

TEST(HelperProcess, RefusesAnExchangeFolderItCannotTrust)
{
    TempTree tree;
    const QString root = tree.dir("root");
    const QString real = privateDir(tree, "real");
    const QString link = tree.path("link");
    ASSERT_EQ(::symlink(bytes(real).constData(), bytes(link).constData()), 0);
    const QString open = tree.dir("open");

    // Each refusal names, in one line, the check that failed.
    const struct {
        QString folder;
        QByteArray says;
    } refused[] = {
        {link, "cannot be opened as a folder without following a link"},
        {link + "/", "ends in \"/\""},
        {open, "mode is not exactly 0700"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.folder.toStdString());
        const ChildProcess p = runNookly({"--helper", root, r.folder});
        EXPECT_EQ(p.exitCode(), 2);
        EXPECT_TRUE(p.errors().startsWith("--helper: refused: ")) << p.errors().toStdString();
        EXPECT_TRUE(p.errors().contains(r.says)) << p.errors().toStdString();
        EXPECT_EQ(p.errors().count('\n'), 1);
    }
    EXPECT_TRUE(entries(real).isEmpty());
    EXPECT_TRUE(entries(open).isEmpty());

    // A skip list of more than 1 MiB is refused before anything is measured.
    writeText(real + "/skip.txt", QByteArray(1024 * 1024 + 1, '/'));
    const ChildProcess large = runNookly({"--helper", root, real});
    EXPECT_EQ(large.exitCode(), 2);
    EXPECT_EQ(large.errors(), QByteArray("--helper: refused: skip.txt is larger than 1 MiB\n"));
    EXPECT_EQ(entries(real), QStringList{"skip.txt"});
    QFile::remove(real + "/skip.txt");

    ScopedEnv badUser("PKEXEC_UID", "nobody");
    const ChildProcess notAUser = runNookly({"--helper", root, real});
    EXPECT_EQ(notAUser.exitCode(), 2);
    EXPECT_TRUE(notAUser.errors().contains("PKEXEC_UID")) << notAUser.errors().toStdString();
    EXPECT_TRUE(entries(real).isEmpty());
}

// A link to the asker's own private folder, named with an empty, "." or ".."
// component after it, resolves to that folder before the last component is
// looked at: every such name is refused, and nothing is written behind the link.
TEST(HelperProcess, RefusesEveryNameThatResolvesALinkBeforeItsEnd)
{
    TempTree tree;
    const QString root = tree.dir("root");
    const QString real = privateDir(tree, "real");
    const QString sub = privateDir(tree, "real/sub");
    const QString link = tree.path("link");
    ASSERT_EQ(::symlink(bytes(real).constData(), bytes(link).constData()), 0);
    ScopedEnv asker("PKEXEC_UID", QByteArray::number(::getuid()).constData());

    const QStringList names{link + "/.", link + "/./.", link + "/sub/..", link + "/sub/.", link + "//sub",
                            link + "/./sub", link + "/sub/../sub", link + "/./",
                            // the same forms refused without a link, too
                            real + "/.", tree.root() + "/./real", real + "/sub/..", real + "//sub"};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const ChildProcess p = runNookly({"--helper", root, name});
        EXPECT_EQ(p.exitCode(), 2);
        EXPECT_TRUE(p.errors().startsWith("--helper: refused: the exchange folder's name "))
            << p.errors().toStdString();
        EXPECT_EQ(p.errors().count('\n'), 1);
        EXPECT_EQ(entries(real), QStringList{"sub"});
        EXPECT_TRUE(entries(sub).isEmpty());
    }
    // The plain name of the same folder is taken.
    EXPECT_EQ(runNookly({"--helper", root, sub}).exitCode(), 0);
    EXPECT_TRUE(entries(sub).contains("result.json"));
}

// Links planted in the exchange folder are never followed: not at "skip.txt",
// not at the files the helper writes, not at the side names it writes them under.
TEST(HelperProcess, PlantedLinksAreNotFollowed)
{
    TempTree tree;
    const QString root = tree.dir("root");
    tree.dir("root/hidden");
    const QString folder = privateDir(tree, "x");
    const QString victim = tree.path("victim");
    writeText(victim, "keep");
    const QString list = tree.path("list");
    writeText(list, bytes(root + "/hidden"));
    ASSERT_EQ(::symlink(bytes(list).constData(), bytes(folder + "/skip.txt").constData()), 0);
    for (const char* name : {"/result.json", "/progress.json", "/.result.json.0", "/.progress.json.0"})
        ASSERT_EQ(::symlink(bytes(victim).constData(), bytes(folder + name).constData()), 0);

    EXPECT_EQ(runNookly({"--helper", root, folder}).exitCode(), 0);
    EXPECT_EQ(contents(victim), "keep");
    struct stat st {};
    ASSERT_EQ(::lstat(bytes(folder + "/result.json").constData(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    const auto scan = rawScanFromJson(contents(folder + "/result.json"));
    ASSERT_TRUE(scan);
    EXPECT_FALSE(scan->blocked.contains(root + "/hidden")) << "the linked skip list was read";
}

// Started by pkexec as root, the helper hands its files to the user who asked.
TEST(HelperProcess, FilesGoToTheAskingUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act for another user";
    TempTree tree;
    const QString root = tree.dir("root");
    const QString folder = privateDir(tree, "x");
    ASSERT_EQ(::chown(bytes(folder).constData(), 65534, 65534), 0);

    EXPECT_EQ(runNookly({"--helper", root, folder}).exitCode(), 2) << "root did not ask";
    EXPECT_TRUE(entries(folder).isEmpty());

    ScopedEnv asker("PKEXEC_UID", "65534");
    EXPECT_EQ(runNookly({"--helper", root, folder}).exitCode(), 0);
    // A scan this short may end before the first progress file.
    const QStringList made = entries(folder);
    EXPECT_TRUE(made.contains("result.json")) << made.join(", ").toStdString();
    for (const QString& name : made) {
        EXPECT_TRUE(name == "result.json" || name == "progress.json") << name.toStdString();
        struct stat st {};
        ASSERT_EQ(::lstat(bytes(folder + '/' + name).constData(), &st), 0);
        EXPECT_EQ(st.st_uid, 65534u) << name.toStdString();
        EXPECT_EQ(st.st_gid, 65534u) << name.toStdString();
        EXPECT_EQ(st.st_mode & 07777, 0600u) << name.toStdString();
    }
}

// The whole administrator road with the real helper gives what an in-process scan
// gives, and paths of any characters reach the helper unchanged.
TEST(HelperProcess, AdministratorRoadMatchesInProcessScan)
{
    TempTree tree;
    const QString odd = QString::fromUtf8("a b 'it' \"q\" back\\slash ünï");
    const QString root = tree.dir(odd + "/root");
    bigFile(tree, odd + "/root/big " + odd);
    tree.file(odd + "/root/small/a", 4096);
    tree.file(odd + "/root/skip one/x", 4096);
    tree.file(odd + "/root/skip 'two'/y", 4096);
    const QStringList skip{root + "/skip one", root + "/skip 'two'"};
    const QString tempFolder = tree.dir("tmp " + odd);
    const QString exe = tree.dir("bin " + odd) + "/nookly";
    ASSERT_EQ(::symlink(bytes(kNookly).constData(), bytes(exe).constData()), 0);

    ScanState here;
    const RawScan expected = measure(root, QString(), skip, here);
    ScanState there;
    const RawScan scan = measureAsAdmin(root, skip, there, realRoad(tempFolder, exe));
    expectSameScan(scan, expected);
    EXPECT_EQ(scan.root, root);
    EXPECT_TRUE(entries(tempFolder).isEmpty());
}

// A cancel reaches the real helper through the "cancel" file: it stops part
// way, still ends with 0, and its last progress and its result (when one cut
// short adds up) hold less than the whole tree; the exchange folder goes. The
// tree is the test's own, so nothing else moves it. The cancel is given as the
// helper starts: the helper looks for it as its measuring begins, and again
// every 0.3 s, so it lands early in a walk that, on one processor, takes many
// times that long. The time from cancelling to the end is printed, not judged.
TEST(HelperProcess, CancelStopsTheHelperWithAPartialResult)
{
    TempTree tree;
    const QString root = tree.dir("root");
    ASSERT_NO_FATAL_FAILURE(emptyFiles(root, 24, 40, 100));
    ScanState full;
    const RawScan whole = measure(root, QString(), {}, full);
    const ScanState::Snapshot all = full.snapshot();

    ScanState state;
    HelperRoad road = realRoad(tree.dir("tmp"));
    road.start = [](const QStringList& command) {
        return ChildProcess::start(QStringList{"/usr/bin/taskset", "--cpu-list", "0"} + command);
    };
    const auto cancelledAt = std::chrono::steady_clock::now();
    state.cancel();
    auto scan = std::async(std::launch::async, [&] { return measureAsAdmin(root, {}, state, road); });
    ASSERT_EQ(scan.wait_for(std::chrono::seconds(120)), std::future_status::ready) << "the helper never stopped";
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - cancelledAt);
    const ScanState::Snapshot last = state.snapshot();
    std::printf("helper ended %lld ms after the cancel; %lld of %lld files measured\n", (long long)ms.count(),
                (long long)last.files, (long long)all.files);
    EXPECT_LT(last.files, all.files) << "the helper's last progress: it went on to the end";
    // A unit stopped part way lists what it found inside but records no total
    // of its own, so the partial result may not add up and is then refused as
    // unreadable: either way the caller, which cancelled, discards it. A helper
    // that failed (a status other than 0) would throw another failure.
    try {
        const RawScan partial = scan.get();
        EXPECT_EQ(partial.root, root);
        EXPECT_LT(partial.total, whole.total);
        for (auto at = partial.sizes.cbegin(); at != partial.sizes.cend(); ++at) {
            ASSERT_TRUE(whole.sizes.contains(at.key())) << at.key().toStdString();
            EXPECT_LE(at.value(), whole.sizes.value(at.key())) << at.key().toStdString();
        }
    } catch (const ScanFailure& failure) {
        EXPECT_EQ(failure.kind, ScanFailure::Case::stepFailed);
        EXPECT_TRUE(failure.message.contains(QStringLiteral("do not add up"))) << failure.message.toStdString();
    }
    EXPECT_TRUE(entries(road.tempFolder).isEmpty());
}

// An ordinary user's road: the helper runs with the user's own rights, folders
// that user may not read are reported as blocked as in process, and the user's
// files stay the user's.
TEST(HelperProcess, AdministratorRoadAsAnOrdinaryUser)
{
    if (inUnprivilegedChild()) {
        const QString root = childTree() + "/root";
        const QString tempFolder = childTree() + "/tmp";
        ScanState here;
        const RawScan expected = measure(root, QString(), {}, here);
        if (::access(bytes(root + "/locked").constData(), R_OK) != 0) {
            ASSERT_TRUE(expected.blocked.contains(root + "/locked"));
        }
        ScanState there;
        expectSameScan(measureAsAdmin(root, {}, there, realRoad(tempFolder)), expected);
        EXPECT_TRUE(entries(tempFolder).isEmpty());
        return;
    }
    TempTree tree;
    tree.file("root/open/a", 4096);
    tree.file("root/locked/b", 4096);
    ::chmod(bytes(tree.path("root/locked")).constData(), 0700);
    ASSERT_EQ(::chown(bytes(tree.dir("tmp")).constData(), ::geteuid() == 0 ? 65534 : ::geteuid(), -1), 0);
    EXPECT_TRUE(runCurrentTestUnprivileged(tree.root()));
}

} // namespace nookly
