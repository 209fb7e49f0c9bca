/*
 * A scan runs end to end here with the real Linux services, real timers and the event loop, on
 * small trees built in temporary folders. Each test builds a tree, points XDG_DATA_HOME and the
 * profile at temporary places, starts an AppModel with scope "me", and pumps events until the
 * phase leaves scanning. The first test checks the road to the results screen: progress, the raw
 * scan, the saved scan file and the recorded home size. The second test puts $HOME outside "/home"
 * and checks which users are listed, who owns each item and what is advised.
 */
#include "core/ProfileScope.h"
#include "core/ScopedEnv.h"
#include "model/AppModel.h"
#include "model/LinuxServices.h"
#include "platform/state/Prefs.h"
#include "support/HangGuard.h"
#include "support/TempTree.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace nookly {

using nookly::AppModel;

// The whole road with the real scanner and real timers: a home-folder scan of
// a small tree from start() to the results screen, on the event loop.
TEST(ScanEndToEnd, RealScannerFromStartToResults)
{
    TempTree tree;
    tree.file(QStringLiteral("Movies/film.mov"), 200LL << 20);
    tree.file(QStringLiteral("Movies/small.txt"), 4096);
    tree.file(QStringLiteral("code/app/node_modules/x.js"), 1 << 20);
    QTemporaryDir data;
    // With XDG_DATA_HOME pointing into a temporary folder, the saved scan lands there, which is
    // why the last-scan path below is expected under it.
    ScopedEnv xdg("XDG_DATA_HOME", data.path().toLocal8Bit().constData());
    // The profile is built at the tree's root for the length of the test, so the scan's root is
    // expected to equal the tree's root below.
    ProfileScope profile(linuxAt(tree.root()));

    nookly::LinuxServices services;
    Prefs prefs(data.filePath(QStringLiteral("prefs.ini")));
    prefs.set(QStringLiteral("scope"), QStringLiteral("me"));
    AppModel model(services, prefs);
    model.start();
    ASSERT_EQ(model.phase.peek(), AppModel::Phase::scanning);

    // `lowest` holds the previous reading, not the minimum, so `fell` records any drop between two
    // polls in a row.
    double lowest = 0;
    bool fell = false;
    const QDeadlineTimer deadline(kHangMs);
    while (model.phase.peek() == AppModel::Phase::scanning && !deadline.hasExpired()) {
        // Each round waits at most 50 ms for events, and the deadline of kHangMs bounds the whole
        // loop if the scan never ends.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        fell = fell || model.fraction.peek() < lowest;
        lowest = model.fraction.peek();
    }
    // This is ASSERT rather than EXPECT, so a hang or a stop in another phase ends the test before
    // the raw scan, which may be null, is read.
    ASSERT_EQ(model.phase.peek(), AppModel::Phase::results);
    EXPECT_FALSE(fell) << "progress never falls";
    EXPECT_EQ(model.fraction.peek(), 1.0);
    ASSERT_TRUE(model.raw.peek());
    EXPECT_EQ(model.raw.peek()->root, tree.root());
    // The total must hold at least the 200 MiB film; the other two files only add to it.
    EXPECT_GE(model.raw.peek()->total, 200LL << 20);
    EXPECT_TRUE(model.raw.peek()->sizes.contains(tree.path(QStringLiteral("Movies/film.mov"))));
    EXPECT_FALSE(model.items.peek().isEmpty());
    EXPECT_EQ(QFileInfo(services.lastScanPath()).absoluteFilePath(),
              QFileInfo(data.filePath(QStringLiteral("Nookly/last-scan.json"))).absoluteFilePath());
    EXPECT_TRUE(model.lastScanDate().has_value());
    EXPECT_EQ(model.lastScanAgo(), QStringLiteral("just now"));
    // The home size kept in prefs must be the scan's own byte total, read back as a double.
    EXPECT_DOUBLE_EQ(prefs.number(QStringLiteral("homeBytes")), double(model.raw.peek()->total));
}

// A home that $HOME names outside "/home", scanned for real with the profile the
// program runs with: the account beside it is listed, its items belong to the
// user, the rules name its places, and a cache of its own is safe to remove.
TEST(ScanEndToEnd, AHomeOutsideHomeHasItsOwnSafeItems)
{
    TempTree tree;
    const QString home = tree.dir(QStringLiteral("people/me"));
    tree.dir(QStringLiteral("people/bob"));
    const qint64 size = 170LL << 20; // each just above the size floor of an item
    tree.file(QStringLiteral("people/me/.npm/_cacache/data"), size);
    tree.file(QStringLiteral("people/me/.cache/google-chrome/data"), size);
    tree.file(QStringLiteral("people/me/.config/google-chrome/Default/History"), size);
    QTemporaryDir data;
    ScopedEnv xdg("XDG_DATA_HOME", data.path().toLocal8Bit().constData());
    // Home is set to people/me, so its sibling people/bob is the other account expected to be
    // listed.
    ScopedEnv homeEnv("HOME", QFile::encodeName(home).constData());
    ScopedEnv asker("PKEXEC_UID", nullptr);
    ProfileScope profile(Platform::linuxProfile());

    nookly::LinuxServices services;
    Prefs prefs(data.filePath(QStringLiteral("prefs.ini")));
    prefs.set(QStringLiteral("scope"), QStringLiteral("me"));
    AppModel model(services, prefs);
    // Users are read when the model is built, before start(), and are expected as bob then me.
    EXPECT_EQ(model.users, (QStringList{QStringLiteral("bob"), QStringLiteral("me")}));
    model.start();
    const QDeadlineTimer deadline(kHangMs);
    while (model.phase.peek() != AppModel::Phase::results && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    ASSERT_EQ(model.phase.peek(), AppModel::Phase::results);

    // On a miss this records a failure and returns an empty Item, so the checks after it fail
    // instead of reading from nothing.
    const auto item = [&](const char* below) {
        for (const Item& i : model.items.peek())
            if (i.path == home + QString::fromUtf8(below))
                return i;
        ADD_FAILURE() << "no item " << below;
        return Item{};
    };
    const Item npm = item("/.npm");
    EXPECT_EQ(npm.name, QStringLiteral("Download cache: .npm"));
    EXPECT_EQ(npm.advice, Advice::safe);
    EXPECT_TRUE(npm.removable);
    const Item cache = item("/.cache");
    EXPECT_EQ(cache.kind, Kind::cache);
    EXPECT_EQ(cache.advice, Advice::safe);
    // The cache kind is advised safe, yet the folder is not removable.
    EXPECT_FALSE(cache.removable) << "the cache folder itself stays";
    EXPECT_EQ(item("/.config").name, QStringLiteral("App data: .config"));
    for (const Item& i : model.items.peek())
        EXPECT_EQ(i.user, QStringLiteral("me")) << i.id.toStdString();
    // npm is the only safe item, so the safe total must equal its size.
    ASSERT_EQ(model.safeItems().size(), 1);
    EXPECT_NEAR(model.safetyTotal(QStringLiteral("safe")), npm.gb, 1e-9);
    // The 170 MiB file keeps the item just above 0.15.
    EXPECT_GT(npm.gb, 0.15);
}

} // namespace nookly
