/*
 * Checks what start() does up to the moment measuring begins. It covers which root and which route
 * (plain or administrator) measuring takes, and the byte target and estimate text derived from
 * stored figures. It also checks that a second start() is ignored and which figures are reset. Two
 * stored-number readers, readGroups and clampBytes, are tested directly. record() replaces both
 * fake measuring routes with ones that note their arguments and return an empty scan.
 */
#include "ModelFixture.h"

#include "model/ScanFigures.h"

#include <QVariantMap>

#include <limits>

namespace nookly {

using nookly::AppModel;
using nookly::AppModelProbe;

using ScanStart = ModelFixture;

// Holds what the fake measuring routes were called with: the root, the strip prefix (plain route
// only), the call count and whether the administrator route ran.
struct Measured {
    QString root;
    QString strip;
    int calls = 0;
    bool admin = false;
};

static void record(FakeServices& services, Measured& m)
{
    services.onMeasure = [&m](const QString& root, const QString& strip, const QStringList&, ScanState&) {
        m.root = root;
        m.strip = strip;
        ++m.calls;
        // An empty scan with total 0 lets the run end without any results to show.
        return RawScan{root, {}, {}, 0};
    };
    services.onMeasureAsAdmin = [&m](const QString& root, const QStringList&, ScanState&) {
        m.root = root;
        m.admin = true;
        ++m.calls;
        return RawScan{root, {}, {}, 0};
    };
}

TEST_F(ScanStart, TargetAndEstimateFromTheStoredFigures)
{
    // 400 GiB of used disk; with no usable stored figure, the whole-computer target is 72% of it,
    // truncated.
    const qint64 used = 400LL << 30;
    const qint64 whole72 = qint64(double(used) * 0.72);
    struct Case {
        const char* scope;     // nullptr: none stored
        const char* figureKey; // nullptr: nothing stored
        QVariant figure;
        qint64 target;
        const char* estimate;
        const char* root;
    } cases[] = {
        {nullptr, nullptr, {}, whole72, "~45 sec", "/"},
        {"mac", nullptr, {}, whole72, "~45 sec", "/"},
        {"me", nullptr, {}, 0, "~20 sec", "/home/me"},
        {"me", "homeBytes", 5000.0, 5000, "~20 sec", "/home/me"},
        {"me", "scanTotal-me", 1234.9, 1234, "~20 sec", "/home/me"},
        {"elsewhere", "scanTotal-elsewhere", 77.0, 77, "~20 sec", "/home/me"},
        {"mac", "scanTotal-mac", QStringLiteral("1e30"), std::numeric_limits<qint64>::max(), "~45 sec", "/"},
        {"mac", "scanTotal-mac", QStringLiteral("nan"), whole72, "~45 sec", "/"},
        {"mac", "scanTotal-mac", -5.0, whole72, "~45 sec", "/"},
        {"mac", "lastScan-mac", 130.0, whole72, "~2 min", "/"},
        {"me", "lastScan-me", QStringLiteral("inf"), 0, "~20 sec", "/home/me"},
    };
    for (const Case& c : cases) {
        // Each case gets its own prefs file, profile, services and model, so no figure leaks
        // between cases.
        QTemporaryDir local;
        Prefs p(local.filePath(QStringLiteral("p.ini")));
        if (c.scope)
            p.set(QStringLiteral("scope"), QString::fromLatin1(c.scope));
        if (c.figureKey)
            p.set(QString::fromLatin1(c.figureKey), c.figure);
        Platform profile = linuxAt();
        // With dataVolume set to "/", the whole-computer cases are expected to measure at "/".
        profile.dataVolume = QStringLiteral("/");
        ProfileScope scope(profile);
        FakeServices s;
        s.used = used;
        Measured m;
        record(s, m);
        AppModel model(s, p);
        EXPECT_EQ(model.estimate(), QString::fromLatin1(c.estimate)) << c.scope << " " << c.figureKey;
        model.start();
        EXPECT_EQ(AppModelProbe::target(model), c.target) << c.scope << " " << c.figureKey;
        EXPECT_EQ(model.phase.peek(), AppModel::Phase::scanning);
        s.runBackground(1);
        EXPECT_EQ(m.root, QString::fromLatin1(c.root));
        EXPECT_EQ(m.strip, QString()) << "Linux strips nothing";
    }
}

TEST_F(ScanStart, WholeComputerWithOtherAccountsMeasuresAsAdministrator)
{
    Measured m;
    record(services, m);
    // With no scope stored and another account present, measuring takes the administrator route.
    model.extraUsers = QSet<QString>{QStringLiteral("ann")};
    model.start();
    services.runBackground(1);
    EXPECT_TRUE(m.admin);

    prefs.set(QStringLiteral("scope"), QStringLiteral("me"));
    m = {};
    // The empty scan has to run its course before start() works again.
    services.advance(2); // back on the start screen after the empty scan
    model.start();
    services.runBackground(1);
    EXPECT_FALSE(m.admin) << "the home folder never needs the administrator";
}

TEST_F(ScanStart, StartWhileScanningChangesNothing)
{
    Measured m;
    record(services, m);
    model.start();
    // The state's address shows whether the second start() built a new ScanState.
    const ScanState* first = &AppModelProbe::state(model);
    model.start();
    EXPECT_EQ(&AppModelProbe::state(model), first);
    // Still one queued job: the second start() added no work.
    EXPECT_EQ(services.pendingWork(), 1u);
}

TEST_F(ScanStart, StartResetsTheRunningFiguresAndLeavesTheResults)
{
    model.items = QList<Item>{itemAt(QStringLiteral("/x"))};
    model.fraction = 0.7;
    model.eta = QStringLiteral("1 min left");
    model.drawer = nookly::Node(QStringLiteral("f:/x"), QStringLiteral("x"), 1, Kind::code, QStringLiteral("/x"));
    model.stack = QList<nookly::DiskLevel>{{QStringLiteral("x"), {}, std::nullopt, std::nullopt}};
    model.start();
    // Running figures, the drawer and the level stack are reset at start, while the earlier items
    // stay until a scan finishes.
    EXPECT_EQ(model.fraction.peek(), 0);
    EXPECT_EQ(model.eta.peek(), QString());
    EXPECT_FALSE(model.drawer.peek());
    EXPECT_TRUE(model.stack.peek().isEmpty());
    EXPECT_EQ(model.items.peek().size(), 1);
}

TEST_F(ScanStart, ExpectedGroupsKeepOnlyPositiveNumbers)
{
    struct Case {
        QVariant stored;
        QMap<QString, qint64> groups;
    } cases[] = {
        {QVariantMap{{"/a", 100.0}, {"/b", -5.0}, {"/c", QStringLiteral("x")}, {"/d", 0.0}}, {{"/a", 100}}},
        {QVariantMap{{"/a", 12.7}, {"/b", QStringLiteral("30")}}, {{"/a", 12}, {"/b", 30}}},
        {QVariantMap{{"/a", 0.0}}, {}},
        {QVariantMap{{"/a", QStringLiteral("1e400")}}, {}},
        {QVariantMap{{"/a", 1e300}}, {{"/a", std::numeric_limits<qint64>::max()}}},
        {QStringLiteral("not a map"), {}},
        {QVariant(), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nookly::readGroups(c.stored), c.groups) << c.stored.toString().toStdString();
}

TEST_F(ScanStart, ExpectedGroupsSurviveANewProcess)
{
    const QString file = dir.filePath(QStringLiteral("groups.ini"));
    {
        // The inner scope destroys the first Prefs before a second one opens the same file, like a
        // new process.
        Prefs earlier(file);
        earlier.set(QStringLiteral("scanGroups-mac"), QVariantMap{{"/home/me/a", 3.0 * (1 << 30)}});
    }
    Prefs later(file);
    AppModel m(services, later);
    m.start();
    // With no scope stored, start() reads the "scanGroups-mac" key, truncating 3 × 2^30 to 3LL <<
    // 30 bytes.
    EXPECT_EQ(m.expectedGroups.peek(), (QMap<QString, qint64>{{"/home/me/a", 3LL << 30}}));
}

TEST(StoredBytes, ClampAtTheEndsOfTheRange)
{
    // NaN gives 0, other values truncate toward zero, and anything at or past either end of the
    // qint64 range, infinity included, clamps to that end.
    EXPECT_EQ(nookly::clampBytes(std::nan("")), 0);
    EXPECT_EQ(nookly::clampBytes(12.9), 12);
    EXPECT_EQ(nookly::clampBytes(-12.9), -12);
    EXPECT_EQ(nookly::clampBytes(9223372036854775808.0), std::numeric_limits<qint64>::max());
    EXPECT_EQ(nookly::clampBytes(-1e300), std::numeric_limits<qint64>::min());
    EXPECT_EQ(nookly::clampBytes(std::numeric_limits<double>::infinity()), std::numeric_limits<qint64>::max());
}

} // namespace nookly
