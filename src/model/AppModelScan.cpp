/*
 * Runs a disk scan from start to results. start resets the progress state, picks the root and the
 * folders to skip, and seeds the expected total from this scope's last scan. It then increments
 * run_ and launches both the measurement and a tick loop. Every deferred callback compares its
 * captured run with run_ and does nothing once a newer run has begun. A finished measurement goes
 * to sortItems, which builds items in the background, and then to finish, which saves the scan and
 * figures, installs the results and eases the bar to 1. endScan returns to the start screen or the
 * loaded results after a failure or cancel.
 */
#include "model/AppModel.h"

#include "model/GroupKey.h"
#include "model/ScanFigures.h"
#include "core/admin/ScanFailure.h"
#include "core/items/SizeText.h"
#include "core/system/Paths.h"
#include "platform/Platform.h"
#include "platform/state/Prefs.h"
#include "platform/state/Transaction.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace nookly {

namespace {

constexpr Spring phaseSpring{0.5, 1.0};
constexpr Spring resultsSpring{0.6, 1.0};
constexpr double tickSeconds = 0.12;
constexpr double endingStepSeconds = 0.03;
constexpr int endingSteps = 24;
constexpr double endingPause = 0.5;

// Builds a per-scope preference key, such as "lastScan-" followed by the scope.
QString key(const char* name, const QString& scope)
{
    return QString::fromLatin1(name) + scope;
}

} // namespace

QString AppModel::scope() const
{
    return prefs_.text(QStringLiteral("scope"), QStringLiteral("mac"));
}

qint64 AppModel::scanTarget() const
{
    // The bar's goal never falls below the bytes already counted.
    return std::max(target.get(), bytes.get());
}

void AppModel::start()
{
    // A second start while a scan is running is ignored.
    if (phase.peek() == Phase::scanning)
        return;
    const Platform& profile = Platform::current();
    const QString scopeKey = scope();
    const bool mac = scopeKey == u"mac";
    // The "mac" scope scans the platform's data volume; any other scope scans the home folder.
    const QString root = mac ? profile.dataVolume : homeFolder();
    const QString strip = mac ? profile.strip : QString();
    // The admin measurement is used only for the "mac" scope when extra users exist.
    const bool admin = mac && !extraUsers.peek().isEmpty();

    access.set(services_.hasFullDiskAccess());
    QStringList skip;
    // Without full disk access, the folders that would prompt are skipped, each also with the
    // strip prefix when the platform has one.
    if (!access.peek()) {
        for (const QString& folder : services_.promptFolders()) {
            skip << folder;
            if (!profile.strip.isEmpty())
                skip << profile.strip + folder;
        }
    }
    skip.removeDuplicates();

    // The expected total is the last counted total for this scope. Failing that, it is 72% of the
    // disk's used bytes for "mac" (500 GB used gives 360 GB), or the saved home size for other
    // scopes.
    qint64 expected = clampBytes(prefs_.number(key("scanTotal-", scopeKey), 0));
    if (expected <= 0)
        expected = mac ? clampBytes(double(services_.usedBytes()) * 0.72)
                       : clampBytes(prefs_.number(QStringLiteral("homeBytes"), 0));
    target.set(expected);

    const auto scan = std::make_shared<ScanState>();
    state.set(scan);
    began.set(services_.now());
    fraction.set(0);
    bytes.set(0);
    current.set(QString());
    eta.set(QString());
    sorting.set(false);
    found.set({});
    drawer.set(std::nullopt);
    stack.set({});
    withAnimation(phaseSpring, [&] { phase.set(Phase::scanning); });
    prevDur = std::max(0.0, prefs_.number(key("lastScan-", scopeKey), 0));
    etaLeft.reset();
    expectedGroups.set(readGroups(prefs_.value(key("scanGroups-", scopeKey))));

    // Each start takes a new run number; callbacks from older runs see a different value and stop.
    const quint64 run = ++run_;
    // The first tick is queued at once; runTicks then requeues itself every 0.12 s while the phase
    // is scanning.
    services_.after(0, life_.get(), [this, run] {
        if (run == run_)
            runTicks();
    });

    Services& services = services_;
    services_.background(life_.get(), [this, &services, scan, root, strip, skip, admin, mac, scopeKey,
                                       run]() -> std::function<void()> {
        RawScan raw;
        try {
            raw = admin ? services.measureAsAdmin(root, skip, *scan) : services.measure(root, strip, skip, *scan);
        } catch (const ScanFailure& failure) {
            return [this, failure, run] {
                if (run != run_)
                    return;
                endScan();
                if (failure.showsMessage())
                    flash(failure.message);
            };
        } catch (...) {
            return [this, run] {
                if (run == run_)
                    endScan();
            };
        }
        // A cancelled measurement ends the scan without sorting whatever it returned.
        if (scan->cancelled())
            return [this, run] {
                if (run == run_)
                    endScan();
            };
        return [this, raw = std::move(raw), mac, scopeKey, run]() mutable {
            if (run == run_)
                sortItems(std::move(raw), mac, scopeKey);
        };
    });
}

void AppModel::sortItems(RawScan raw, bool mac, const QString& scopeKey)
{
    // While sorting, tick holds the bar at 0.98 and the ETA reads "sorting".
    sorting.set(true);
    const quint64 run = run_;
    const auto scan = state.peek();
    Services& services = services_;
    services_.background(life_.get(), [this, &services, raw = std::move(raw), mac, scopeKey, run,
                                       scan]() mutable -> std::function<void()> {
        QList<Item> built = services.buildItems(raw);
        // Read here, not when the results go in: a large Trash takes a while to walk.
        const double trashGB = services.trashGB();
        return [this, raw = std::move(raw), built = std::move(built), mac, scopeKey, run, scan, trashGB]() mutable {
            if (run != run_)
                return;
            // Stop pressed while sorting: the scan ends as a cancelled one.
            if (scan->cancelled())
                endScan();
            else
                finish(std::move(raw), std::move(built), mac, scopeKey, trashGB);
        };
    });
}

void AppModel::endScan()
{
    withAnimation(phaseSpring,
                  [&] { phase.set(items.peek().isEmpty() ? Phase::start : Phase::results); });
}

void AppModel::cancel()
{
    // Only flags the shared scan state; the measurement and sortItems check that flag.
    state.peek()->cancel();
}

void AppModel::runTicks()
{
    if (phase.peek() != Phase::scanning)
        return;
    tick();
    const quint64 run = run_;
    services_.after(tickSeconds, life_.get(), [this, run] {
        if (run == run_)
            runTicks();
    });
}

// Progress is the share of bytes counted when a goal exists, otherwise finished units scaled to
// 0.96. It is capped at 0.96 while measuring, set to 0.98 while sorting, and never moves
// backwards.
void AppModel::tick()
{
    const ScanState& scan = *state.peek();
    const ScanState::Snapshot snap = scan.snapshot();
    bytes.set(snap.bytes);
    current.set(shortPath(snap.current, Platform::current().strip, homeFolder()));
    found.set(scan.foundList());

    const qint64 goal = target.peek();
    double candidate = 0.98;
    if (!sorting.peek()) {
        // With a 200 GB goal and 50 GB counted, the candidate is 0.25.
        const double byteShare = goal >= 1 ? double(snap.bytes) / double(goal) : 0;
        const double unitShare = snap.units >= 1 ? double(snap.done) / double(snap.units) * 0.96 : 0;
        candidate = goal > 0 ? byteShare : unitShare;
        if (!(candidate < 0.96))
            candidate = 0.96;
    }
    fraction.set(std::max(fraction.peek(), candidate));

    const double elapsed = services_.now() - began.peek();
    const double f = fraction.peek();
    if (sorting.peek()) {
        eta.set(QStringLiteral("sorting"));
        return;
    }
    // No estimate is given in the first 3 seconds or below 3% progress.
    if (!(elapsed > 3) || !(f > 0.03))
        return;
    // Linear time left: at f = 0.25 after 20 s, 20 / 0.25 * 0.75 = 60 s. With a previous scan of
    // 100 s, this is averaged with the 80 s still expected, giving 70 s.
    double linear = elapsed / f * (1 - f);
    if (prevDur > 0)
        linear = 0.5 * linear + 0.5 * std::max(prevDur - elapsed, 0.0);
    // The previous estimate, counted down by the time since it was made, weighs 0.9 against 0.1
    // for the new one.
    const double estimate = etaLeft ? 0.9 * (*etaLeft - (elapsed - etaAt)) + 0.1 * linear : linear;
    const double left = estimate >= 0 ? estimate : 0;
    etaLeft = left;
    etaAt = elapsed;
    // Past 90% progress or under 3 s left, the text reads "almost done"; otherwise at least 5
    // seconds are shown.
    eta.set(f > 0.9 || left < 3 ? QStringLiteral("almost done") : durText(std::max(left, 5.0)) + QStringLiteral(" left"));
}

void AppModel::finish(RawScan scan, QList<Item> built, bool mac, const QString& scopeKey, double trashGB)
{
    // Written off the GUI thread: committing the file waits for the disk. A
    // failure leaves the old saved scan; the figures still count.
    services_.background(life_.get(), [file = lastURL(), saved = scan]() -> std::function<void()> {
        saveScan(file, saved);
        return {};
    });
    // This duration feeds estimate and the next scan's ETA blend.
    prefs_.set(key("lastScan-", scopeKey), services_.now() - began.peek());
    QMap<QString, double> sums;
    // Found paths are summed per group key and stored as the next scan's expected groups.
    for (const auto& [path, size] : state.peek()->foundList())
        sums[groupKey(path)] += double(size);
    QVariantMap groups;
    for (auto it = sums.begin(); it != sums.end(); ++it)
        groups.insert(it.key(), it.value());
    prefs_.set(key("scanGroups-", scopeKey), groups);
    // The counted bytes become this scope's next expected total. Only non-"mac" scopes also store
    // homeBytes, taken from the scan's total.
    prefs_.set(key("scanTotal-", scopeKey), double(state.peek()->snapshot().bytes));
    if (!mac)
        prefs_.set(QStringLiteral("homeBytes"), double(scan.total));

    raw.set(std::move(scan));
    items.set(std::move(built));
    stack.set({});
    clearFilters();
    // Chosen from the old results: their paths were judged on old sizes.
    selection.set({});
    disk.set(services_.readDisk());
    trash.set(trashGB);
    // The ending eases from wherever the bar stands now.
    runEnding(fraction.peek(), 1);
}

void AppModel::runEnding(double from, int step)
{
    const quint64 run = run_;
    services_.after(endingStepSeconds, life_.get(), [this, from, step, run] {
        if (run != run_)
            return;
        // A smoothstep over 24 steps of 0.03 s: at step 12, t = 0.5 and the eased share is 0.5, so
        // a bar starting at 0.98 reads 0.99.
        const double t = double(step) / endingSteps;
        // The last step lands on 1 exactly, whatever rounding says. A tick may
        // have raised the bar to the sorting mark after the ending took its
        // start: the ending never pulls it back.
        const double eased = step == endingSteps ? 1.0 : from + (1 - from) * t * t * (3 - 2 * t);
        fraction.set(std::max(fraction.peek(), eased));
        if (step < endingSteps) {
            runEnding(from, step + 1);
            return;
        }
        // After the last step, a 0.5 s pause comes before the switch to results.
        services_.after(endingPause, life_.get(), [this, run] {
            if (run == run_)
                withAnimation(resultsSpring, [&] { phase.set(Phase::results); });
        });
    });
}

} // namespace nookly
