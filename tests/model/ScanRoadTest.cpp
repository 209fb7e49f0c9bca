/*
 * Follows a scan from start() to results, or back to the earlier screen. It covers the progress
 * fraction, the time-left text, the sorting stage, the easing at the end, what finish stores in
 * prefs and the last-scan file, and how cancel, failure and openLast behave. Road holds measuring
 * inside fake background work so a test can feed bytes and units into the shared ScanState and
 * move the fake clock with advance(), which fires the model's ticks. runBackground(1) ends
 * measuring only, and a further run builds the items and finishes. Also covers shortPath and the
 * rules for reading the saved scan file.
 */
#include "ModelFixture.h"

#include "core/admin/ScanFailure.h"
#include "model/ScanFigures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QVariantMap>

#include <functional>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

using nookly::AppModel;
using nookly::AppModelProbe;

namespace {

// The scan's measuring is held until the test runs the background work, so
// the test can move the shared state and the clock in between.
struct Road : ModelWorld {
    // The 8 GiB scan of /home/me that the fake measuring returns.
    RawScan result = scanOf(QStringLiteral("/home/me"), 8LL << 30);

    Road()
    {
        // The "me" scope makes the model use the "-me" pref keys and measure /home/me.
        prefs.set(QStringLiteral("scope"), QStringLiteral("me"));
        // Adds the whole total in 10 units and reports three finds, a/b/c/d 3 GiB, a/x 1 GiB and z
        // 2 GiB; finish stores these as groups a = 4 GiB and z = 2 GiB.
        services.onMeasure = [this](const QString&, const QString&, const QStringList&, ScanState& state) {
            state.add(result.total, 10);
            state.found(QStringLiteral("/home/me/a/b/c/d"), 3LL << 30);
            state.found(QStringLiteral("/home/me/a/x"), 1LL << 30);
            state.found(QStringLiteral("/home/me/z"), 2LL << 30);
            return result;
        };
    }
    // Reaches the model's live ScanState; tests use it only after start().
    ScanState& state() { return AppModelProbe::state(model); }
    // Gives the model an earlier 1 GiB result with one item on the results screen, so a test can
    // see whether a scan replaces or keeps it.
    void holdResults()
    {
        model.raw = scanOf(QStringLiteral("/home/me"), 1LL << 30);
        model.items = QList<Item>{itemAt(QStringLiteral("/home/me/old"))};
        model.phase = AppModel::Phase::results;
    }
};

// Other tests build their own Road objects when they need a fresh model, clock and prefs.
struct ScanRoad : ::testing::Test, Road {};

} // namespace

TEST_F(ScanRoad, ProgressFollowsBytesNeverFallsAndStopsAt96)
{
    // With a 1000-byte target the fraction is bytes / 1000 capped at 0.96: 100 gives 0.1, 500
    // gives 0.5, 955 gives 0.955, and 965 or 5965 both give 0.96.
    prefs.set(QStringLiteral("scanTotal-me"), 1000.0);
    model.start();
    // advance(0) fires the first tick without moving the clock.
    services.advance(0); // the first tick runs at once
    EXPECT_EQ(model.fraction.peek(), 0);
    struct Step {
        qint64 add;
        double fraction;
    } steps[] = {{100, 0.1}, {400, 0.5}, {0, 0.5}, {455, 0.955}, {10, 0.96}, {5000, 0.96}};
    for (const Step& s : steps) {
        state().add(s.add, 1);
        // Ticks fall on 0.12 s steps, so each advance here lets exactly one tick read the state.
        services.advance(0.12);
        EXPECT_DOUBLE_EQ(model.fraction.peek(), s.fraction) << s.add;
        EXPECT_EQ(model.bytes.peek(), state().snapshot().bytes);
    }
    // After 5965 bytes against a 1000-byte target, the target becomes the larger value, 5965.
    EXPECT_EQ(model.scanTarget(), 5965) << "the larger of target and bytes";
}

// With no target, the fraction is the share of units done times 0.96: 5 of 10 gives 0.48.
TEST_F(ScanRoad, WithoutATargetProgressFollowsWorkUnits)
{
    model.start();
    state().setUnits(10);
    for (int i = 0; i < 5; ++i)
        state().unitDone();
    services.advance(0.12);
    EXPECT_DOUBLE_EQ(model.fraction.peek(), 0.48);
    // Twenty units would give 5/20 × 0.96 = 0.24, but the bar keeps 0.48.
    state().setUnits(20); // a lower share never lowers the bar
    services.advance(0.12);
    EXPECT_DOUBLE_EQ(model.fraction.peek(), 0.48);
}

// The estimate stays empty until the fraction is large enough and 3 s have passed, then shows
// elapsed / fraction × (1 - fraction), smoothed on later ticks.
TEST_F(ScanRoad, TimeLeftWaitsThenSmoothsAndEndsAlmostDone)
{
    prefs.set(QStringLiteral("scanTotal-me"), 1000.0);
    model.start();
    state().add(20, 1); // 0.02: too little to judge
    services.advance(2.0);
    EXPECT_EQ(model.eta.peek(), QString());
    state().add(230, 1); // 0.25, but before 3 s
    services.advance(0.9);
    EXPECT_EQ(model.eta.peek(), QString());
    services.advance(0.24); // first tick past 3 s: 3.12 s / 0.25 x 0.75 = 9.4 s
    EXPECT_EQ(model.eta.peek(), QStringLiteral("10 sec left"));
    // At 0.85 the raw estimate drops sharply, but smoothing keeps "10 sec left" for a tick; six
    // seconds later it reads "almost done".
    state().add(600, 1); // 0.85: the smoothed estimate falls below 3 s in a few seconds
    services.advance(0.12);
    EXPECT_EQ(model.eta.peek(), QStringLiteral("10 sec left"));
    services.advance(6);
    EXPECT_EQ(model.eta.peek(), QStringLiteral("almost done"));

    // A separate Road gives a fresh clock and model, so 0.95 is reached before any estimate has
    // been shown.
    Road fresh;
    fresh.prefs.set(QStringLiteral("scanTotal-me"), 1000.0);
    fresh.model.start();
    fresh.state().add(950, 1);
    fresh.services.advance(3.3);
    EXPECT_EQ(fresh.model.eta.peek(), QStringLiteral("almost done")) << "above 0.9";
}

// A stored 100 s duration is blended half and half with the running estimate.
TEST_F(ScanRoad, ThePreviousDurationWeighsHalf)
{
    prefs.set(QStringLiteral("scanTotal-me"), 1000.0);
    prefs.set(QStringLiteral("lastScan-me"), 100.0);
    model.start();
    services.advance(3.05);
    state().add(250, 1);
    services.advance(0.12); // 0.5 x 9.36 + 0.5 x (100 - 3.12) = 53.1 s
    EXPECT_EQ(model.eta.peek(), QStringLiteral("55 sec left"));
}

// After measuring, the bar holds at 0.98 with "sorting". When the items are built the results
// replace the old ones, the old selection is cleared, and the safety and owner filters reset. The
// bar then eases in 0.03 s steps: 12 steps reach 0.99, 12 more reach 1.0. The results screen
// appears about 0.5 s after that.
TEST_F(ScanRoad, SortingHoldsAt98ThenTheEndingEasesToOne)
{
    holdResults();
    model.selection.modify([](nookly::Selection& s) {
        s.insert(nookly::Node(QStringLiteral("f:/home/me/old"), QStringLiteral("old"), 1, Kind::code, QStringLiteral("/home/me/old")));
    });
    model.safety = QStringLiteral("safe");
    model.owner = QStringLiteral("me");
    model.start();
    // Runs only the measuring job; the item-building job stays queued.
    services.runBackground(1); // measuring ends; items are built next
    EXPECT_TRUE(model.sorting.peek());
    services.advance(0.12);
    EXPECT_DOUBLE_EQ(model.fraction.peek(), 0.98);
    EXPECT_EQ(model.eta.peek(), QStringLiteral("sorting"));

    services.runBackground(); // items built: finish
    EXPECT_EQ(model.raw.peek(), result);
    EXPECT_TRUE(model.selection.peek().isEmpty()) << "chosen from the old results";
    EXPECT_EQ(model.safety.peek(), QStringLiteral("all"));
    EXPECT_EQ(model.owner.peek(), std::nullopt);
    EXPECT_EQ(model.phase.peek(), AppModel::Phase::scanning);
    // The extra 0.001 s makes sure the twelfth 0.03 s step has fired.
    services.advance(12 * 0.03 + 0.001);
    EXPECT_DOUBLE_EQ(model.fraction.peek(), 0.99);
    services.advance(12 * 0.03);
    EXPECT_EQ(model.fraction.peek(), 1.0);
    EXPECT_EQ(model.phase.peek(), AppModel::Phase::scanning);
    EXPECT_EQ(model.eta.peek(), QStringLiteral("sorting"));
    services.advance(0.49);
    EXPECT_EQ(model.phase.peek(), AppModel::Phase::scanning);
    services.advance(0.02);
    EXPECT_EQ(model.phase.peek(), AppModel::Phase::results);
    EXPECT_TRUE(model.sorting.peek()) << "until the next start";
    // No new timers appear after the results show, so the tick loop has stopped scheduling itself.
    const size_t timers = services.pendingTimers();
    services.advance(1);
    EXPECT_LE(services.pendingTimers(), timers) << "the tick loop has ended";
}

// The bar is at 0.48 when both jobs finish within one tick; the ease must only rise from there to
// 1.0 within the next second.
TEST_F(ScanRoad, TheEndingNeverPullsTheBarBack)
{
    model.start();
    state().setUnits(2);
    state().unitDone();
    services.advance(0.12);
    ASSERT_DOUBLE_EQ(model.fraction.peek(), 0.48);
    services.runBackground(); // measuring and sorting done within one tick
    double lowest = model.fraction.peek();
    for (int i = 0; i < 100; ++i) {
        services.advance(0.01);
        EXPECT_GE(model.fraction.peek(), lowest) << i;
        lowest = model.fraction.peek();
    }
    EXPECT_EQ(model.fraction.peek(), 1.0);
}

TEST_F(ScanRoad, FinishSavesTheScanAndItsFiguresPerScope)
{
    // Runs once per scope, each on its own Road, so the pref keys carry that scope's suffix.
    for (const char* scope : {"me", "mac"}) {
        Road road;
        const QString s = QString::fromLatin1(scope);
        road.prefs.set(QStringLiteral("scope"), s);
        road.prefs.set(QStringLiteral("homeBytes"), 7.0);
        // The clock starts at 50 s, so 2.5 s of advance before finishing is saved as a 2.5 s
        // duration.
        road.services.time = 50;
        road.model.start();
        road.services.advance(2.5);
        road.services.runBackground();
        EXPECT_DOUBLE_EQ(road.prefs.number(QStringLiteral("lastScan-") + s), 2.5);
        EXPECT_DOUBLE_EQ(road.prefs.number(QStringLiteral("scanTotal-") + s), double(8LL << 30));
        EXPECT_EQ(road.prefs.value(QStringLiteral("scanGroups-") + s).toMap(),
                  (QVariantMap{{"/home/me/a", double(4LL << 30)}, {"/home/me/z", double(2LL << 30)}}));
        // homeBytes is overwritten with the scan total only for the "me" scope; the "mac" scope
        // keeps the stored 7.
        EXPECT_DOUBLE_EQ(road.prefs.number(QStringLiteral("homeBytes")), s == u"mac" ? 7.0 : double(8LL << 30));
        EXPECT_EQ(nookly::loadScan(road.services.lastScan), road.result);
        EXPECT_EQ(road.services.diskReads, 2) << "read at creation and again after the scan";
        EXPECT_TRUE(road.model.lastScanDate().has_value());
    }
}

TEST_F(ScanRoad, ACancelledScanKeepsTheResultsAndWritesNothing)
{
    // Cancels once while measuring and once after measuring ended (sorting), checking that the
    // earlier results, prefs and last-scan file are untouched either way.
    for (bool whileSorting : {false, true}) {
        Road road;
        road.holdResults();
        const auto before = road.model.raw.peek();
        road.model.start();
        if (whileSorting) {
            road.services.runBackground(1);
            ASSERT_TRUE(road.model.sorting.peek());
        }
        road.model.cancel();
        road.services.runBackground();
        EXPECT_EQ(road.model.phase.peek(), AppModel::Phase::results) << whileSorting;
        EXPECT_EQ(road.model.raw.peek(), before) << whileSorting;
        EXPECT_EQ(road.model.items.peek().size(), 1) << whileSorting;
        EXPECT_FALSE(road.prefs.contains(QStringLiteral("lastScan-me"))) << whileSorting;
        EXPECT_FALSE(QFile::exists(road.services.lastScan)) << whileSorting;
        EXPECT_EQ(road.model.toast.peek(), std::nullopt);
    }
}

// The "mac" scope with another account ("ann") takes the administrator route, so onMeasureAsAdmin
// is replaced. Each failure returns to the start screen, and only ScanFailure::failed shows its
// message as a toast.
TEST_F(ScanRoad, AFailedScanReturnsToTheEarlierScreen)
{
    struct Case {
        std::function<void()> raise;
        std::optional<QString> toast;
    } cases[] = {
        {[] { throw ScanFailure::failed(QStringLiteral("The password scan stopped.")); },
         QStringLiteral("The password scan stopped.")},
        {[] { throw ScanFailure::cancelled(); }, std::nullopt},
        {[] { throw ScanFailure::stepFailed(QStringLiteral("Cannot create the folder /tmp/x")); }, std::nullopt},
        {[] { throw std::runtime_error("exchange folder"); }, std::nullopt},
    };
    for (const Case& c : cases) {
        Road road;
        road.prefs.set(QStringLiteral("scope"), QStringLiteral("mac"));
        road.model.extraUsers = QSet<QString>{QStringLiteral("ann")};
        // Captures c by reference; c outlives the scan because the background work is run within
        // the same iteration.
        road.services.onMeasureAsAdmin = [&c](const QString&, const QStringList&, ScanState&) -> RawScan {
            c.raise();
            return {};
        };
        road.model.start();
        road.services.runBackground();
        EXPECT_EQ(road.model.phase.peek(), AppModel::Phase::start);
        EXPECT_EQ(road.model.toast.peek(), c.toast);
    }
}

// The held 1 GiB result is shown at once; the saved 8 GiB file is not read and no work is queued.
TEST_F(ScanRoad, OpenLastShowsTheHeldResultsWithoutReadingTheFile)
{
    holdResults();
    model.phase = AppModel::Phase::start;
    ASSERT_TRUE(nookly::saveScan(services.lastScan, result));
    model.openLast();
    EXPECT_EQ(model.phase.peek(), AppModel::Phase::results);
    EXPECT_EQ(services.pendingWork(), 0u);
    EXPECT_EQ(model.raw.peek()->total, 1LL << 30);
}

TEST_F(ScanRoad, OpenLastLoadsTheSavedScan)
{
    ASSERT_TRUE(nookly::saveScan(services.lastScan, result));
    model.selection.modify([](nookly::Selection& s) {
        s.insert(nookly::Node(QStringLiteral("f:/x"), QStringLiteral("x"), 1, Kind::code, QStringLiteral("/x")));
    });
    model.kinds = QSet<Kind>{Kind::media};
    model.openLast();
    // With no held results, the file is read in background work, so the phase changes only once
    // that work runs.
    EXPECT_EQ(model.phase.peek(), AppModel::Phase::start);
    services.runBackground();
    EXPECT_EQ(model.phase.peek(), AppModel::Phase::results);
    EXPECT_EQ(model.raw.peek(), result);
    EXPECT_FALSE(model.items.peek().isEmpty());
    EXPECT_TRUE(model.selection.peek().isEmpty());
    EXPECT_EQ(model.kinds.peek(), std::nullopt);
    // Only the read at model creation counts; the saved scan's figures are not read again.
    EXPECT_EQ(services.diskReads, 1) << "figures are not read again";
}

TEST_F(ScanRoad, OpenLastFinishingDuringAScanIsDropped)
{
    ASSERT_TRUE(nookly::saveScan(services.lastScan, result));
    model.openLast();
    // Starting a scan makes the pending load's finish count for nothing: the phase stays scanning
    // and no raw result is set.
    model.start(); // the user pressed Scan while the saved scan was loading
    services.runBackground(1);
    EXPECT_EQ(model.phase.peek(), AppModel::Phase::scanning);
    EXPECT_EQ(model.raw.peek(), std::nullopt);
}

TEST_F(ScanRoad, OpenLastWithoutAReadableScanDoesNothing)
{
    // An empty file, JSON holding only a root, and text that is not JSON each leave nothing queued
    // and the start screen showing.
    for (const char* content : {"", "{\"root\":\"/\"}", "not json"}) {
        QFile file(services.lastScan);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        model.openLast();
        EXPECT_EQ(services.pendingWork(), 0u) << content;
        EXPECT_EQ(model.phase.peek(), AppModel::Phase::start);
    }
    QFile::remove(services.lastScan);
    model.openLast();
    EXPECT_EQ(services.pendingWork(), 0u);
    // With the file gone, there is also no date for a last scan.
    EXPECT_EQ(model.lastScanDate(), std::nullopt);
}

// A saved scan that no measuring could have left behind counts as no last scan,
// like one that does not parse: the start screen stays and nothing is built.
TEST_F(ScanRoad, OpenLastLeavesASavedScanOfNonsense)
{
    const struct {
        const char* what;
        const char* json;
    } nonsense[] = {
        {"a negative size", R"({"root":"/home/me","sizes":{"/home/me":1,"/home/me/a":-5},"blocked":[],"total":1})"},
        {"a negative total", R"({"root":"/home/me","sizes":{},"blocked":[],"total":-1})"},
        {"a child of 8 EB",
         R"({"root":"/home/me","sizes":{"/home/me":1,"/home/me/a":9223372036854775807},"blocked":[],"total":1})"},
        {"a path outside the root", R"({"root":"/home/me","sizes":{"/etc/a":1},"blocked":[],"total":1})"},
        {"a box named \"..\"", R"({"root":"/home/me","sizes":{"/home/me/..":1},"blocked":[],"total":1})"},
        // Every system call would stop at the NUL: moving this box would move ~/.var.
        {"a NUL in a path", R"({"root":"/home/me","sizes":{"/home/me":9,"/home/me/.var\u0000x":5},"blocked":[],"total":9})"},
        {"a folder larger than its parent",
         R"({"root":"/home/me","sizes":{"/home/me":100,"/home/me/a":900,"/home/me/a/b":1000},"blocked":[],"total":1000})"},
        {"children adding up to more than their folder",
         R"({"root":"/home/me","sizes":{"/home/me":10,"/home/me/a":6,"/home/me/b":6},"blocked":[],"total":10})"},
    };
    // Each case rewrites the file, checks that loadScan rejects it, then that openLast queues
    // nothing and stays on the start screen.
    for (const auto& c : nonsense) {
        SCOPED_TRACE(c.what);
        QFile file(services.lastScan);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.json);
        file.close();
        EXPECT_EQ(nookly::loadScan(services.lastScan), std::nullopt);
        model.openLast();
        EXPECT_EQ(services.pendingWork(), 0u);
        EXPECT_EQ(model.phase.peek(), AppModel::Phase::start);
    }

    // A scan of the disk's root, its keys the root itself and one below, loads.
    const RawScan whole{QStringLiteral("/"), {{QStringLiteral("/"), 3}, {QStringLiteral("/home"), 2}}, {}, 3};
    ASSERT_TRUE(nookly::saveScan(services.lastScan, whole));
    model.openLast();
    services.runBackground();
    EXPECT_EQ(model.phase.peek(), AppModel::Phase::results);
    EXPECT_EQ(model.raw.peek(), whole);
}

// The saved scan is read while the window waits: only a regular file of at
// most 64 MiB, reached without a link, is read at all. A huge file (one that
// would parse), a pipe and links, even to a good scan, count as no last scan
// and are left as they are; a pipe or a link to /dev/zero would hang or
// exhaust the reader otherwise.
TEST_F(ScanRoad, OpenLastReadsOnlyASmallRegularFileOfItsOwn)
{
    // A valid saved scan kept outside the last-scan path, used as the target of a link and as the
    // body of the huge file.
    QTemporaryDir elsewhere;
    const QString good = elsewhere.filePath(QStringLiteral("good.json"));
    ASSERT_TRUE(nookly::saveScan(good, result));
    // The last-scan path in the file system's encoding, for the POSIX calls below.
    const QByteArray saved = QFile::encodeName(services.lastScan);
    // Writes the good scan followed by 100 MiB of spaces, so the file still parses but is far over
    // 64 MiB.
    const auto huge = [&] {
        QFile file(services.lastScan);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QFile goodFile(good);
        ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
        file.write(goodFile.readAll());
        // Trailing white space keeps it a scan that parses.
        const QByteArray blanks(1 << 20, ' ');
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(file.write(blanks), blanks.size());
    };
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"100 MB", huge},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(saved.constData(), 0600), 0); }},
        {"a link to /dev/zero", [&] { ASSERT_EQ(::symlink("/dev/zero", saved.constData()), 0); }},
        {"a link to a good scan",
         [&] { ASSERT_EQ(::symlink(QFile::encodeName(good).constData(), saved.constData()), 0); }},
        {"a folder", [&] { ASSERT_EQ(::mkdir(saved.constData(), 0700), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // ASSERT inside a lambda only returns from the lambda, so ASSERT_NO_FATAL_FAILURE is what
        // stops the test if setting up the entry failed.
        ASSERT_NO_FATAL_FAILURE(c.make());
        EXPECT_EQ(nookly::loadScan(services.lastScan), std::nullopt);
        model.openLast();
        EXPECT_EQ(services.pendingWork(), 0u);
        EXPECT_EQ(model.phase.peek(), AppModel::Phase::start);
        // unlink removes the file, pipe or link and rmdir the folder, so each case starts with the
        // path free.
        EXPECT_TRUE(::unlink(saved.constData()) == 0 || ::rmdir(saved.constData()) == 0);
    }

    // A real scan's file still opens.
    ASSERT_TRUE(QFile::copy(good, services.lastScan));
    model.openLast();
    services.runBackground();
    EXPECT_EQ(model.phase.peek(), AppModel::Phase::results);
    EXPECT_EQ(model.raw.peek(), result);
}

// The strip prefix is removed only at the start and only up to a full path component, so "DataX"
// stays. The home becomes "~" only as a whole leading component, so "/home/alice" and
// "/srv/home/al" stay as they are, and an empty path stays empty.
TEST(CurrentPath, OnlyALeadingPrefixAndAWholeHomeShorten)
{
    struct Case {
        const char* path;
        const char* strip;
        const char* home;
        const char* shown;
    } cases[] = {
        {"/home/al/x", "", "/home/al", "~/x"},
        {"/home/al", "", "/home/al", "~"},
        {"/home/alice/x", "", "/home/al", "/home/alice/x"},
        {"/srv/home/al/x", "", "/home/al", "/srv/home/al/x"},
        {"/System/Volumes/Data/Users/me/x", "/System/Volumes/Data", "/Users/me", "~/x"},
        {"/Users/me/System/Volumes/Data/x", "/System/Volumes/Data", "/Users/me", "~/System/Volumes/Data/x"},
        {"/System/Volumes/DataX/y", "/System/Volumes/Data", "/Users/me", "/System/Volumes/DataX/y"},
        {"", "", "/home/al", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nookly::shortPath(QString::fromUtf8(c.path), QString::fromUtf8(c.strip), QString::fromUtf8(c.home)),
                  QString::fromUtf8(c.shown))
            << c.path;
}

TEST_F(ScanRoad, TheTickShowsTheShortenedPath)
{
    model.start();
    // Sets the path the measuring reports as its current location.
    state().at(QStringLiteral("/home/me/Music/a"));
    services.advance(0.12);
    // The next tick publishes that path shortened against the profile's home.
    EXPECT_EQ(model.current.peek(), QStringLiteral("~/Music/a"));
}

} // namespace nookly
