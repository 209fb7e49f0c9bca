// The whole program's window on a big scan (run it on a real X server: bench/run.sh
// uses xvfb-run). Prints, over the bench tree:
//  - the measuring's time started from the window while the scanning screen
//    animates at 60 frames a second, beside `nookly --helper` on the same tree
//    (goal: no more than 10 % slower);
//  - the time from the end of measuring to the first frame of the results
//    screen (goal: under 500 ms), split into the sorting work and the designed
//    ending of the bar;
//  - the peak memory of the process while scanning and on the results screen
//    (goal: under 200 MB);
//  - the scanning screen's frames while measuring: how many a second (goal: at
//    least 55) and how long each takes (goal: p95 under 20 ms), and the gaps
//    between them;
//  - whole-window frame times while browsing the map (goal: p95 under 16 ms).
//
//   nookly_bench_window [TREE] [NOOKLY]   (defaults /tmp/nookly-bench-tree, ./nookly)

#include "app/App.h"
#include "model/AppModel.h"
#include "model/LinuxServices.h"
#include "platform/state/Prefs.h"
#if __has_include("results/boxmap/BoxMap.h")
#include "results/boxmap/BoxMap.h"
#define NOOKLY_HAS_BOXMAP 1
#endif

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include <unistd.h>

using namespace nookly;

namespace {

double nowMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return double(clock.nsecsElapsed()) / 1e6;
}

double rssMB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// The real services, noting when the measuring itself begins and ends.
class TimedServices : public LinuxServices {
public:
    std::atomic<double> measureStart{0}, measureEnd{0}, sortEnd{0};
    RawScan measure(const QString& root, const QString& strip, const QStringList& skip, ScanState& state) override
    {
        measureStart = nowMs();
        RawScan raw = LinuxServices::measure(root, strip, skip, state);
        measureEnd = nowMs();
        return raw;
    }
    QList<Item> buildItems(const RawScan& scan) override
    {
        QList<Item> items = LinuxServices::buildItems(scan);
        sortEnd = nowMs();
        return items;
    }
};

// Times every whole-window frame (the top level's update: every paint and the
// flush) and notes the first frame painted once the results are shown.
class TimingApp : public QApplication {
public:
    using QApplication::QApplication;
    AppModel* model = nullptr;
    QWidget* window = nullptr;
    double resultsShownAt = 0, firstResultsFrame = 0;
    std::vector<double>* frames = nullptr;
    std::vector<std::pair<double, double>>* frameTimes = nullptr; // start and duration of each frame

    bool notify(QObject* receiver, QEvent* event) override
    {
        const bool frame = event->type() == QEvent::UpdateRequest && receiver == window;
        const double t0 = frame ? nowMs() : 0;
        const bool done = QApplication::notify(receiver, event);
        if (frame) {
            const double t1 = nowMs();
            if (frames)
                frames->push_back(t1 - t0);
            if (frameTimes)
                frameTimes->emplace_back(t0, t1 - t0);
            if (model && model->phase.peek() == AppModel::Phase::results && firstResultsFrame == 0)
                firstResultsFrame = t1;
        }
        if (model && resultsShownAt == 0 && model->phase.peek() == AppModel::Phase::results)
            resultsShownAt = nowMs();
        return done;
    }
};

void runLoopUntil(const std::function<bool()>& done, double ms = 600000)
{
    const double until = nowMs() + ms;
    while (!done() && nowMs() < until)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

double helperSeconds(const QString& nookly, const QString& tree)
{
    QTemporaryDir exchange;
    QFile::setPermissions(exchange.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcess helper;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PKEXEC_UID"), QString::number(::getuid()));
    helper.setProcessEnvironment(env);
    const double t0 = nowMs();
    helper.start(nookly, {QStringLiteral("--helper"), tree, exchange.path()});
    helper.waitForFinished(-1);
    const double seconds = (nowMs() - t0) / 1000;
    if (helper.exitCode() != 0)
        std::printf("the helper failed: %s\n", helper.readAllStandardError().constData());
    return seconds;
}

// The machine's load as `uptime` shows it (1, 5 and 15 minutes): figures taken
// on a shared, busy machine read differently from those of an idle one.
QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    const QList<QByteArray> parts = file.readAll().split(' ');
    return parts.size() >= 3 ? QString::fromLatin1(parts[0] + ", " + parts[1] + ", " + parts[2])
                             : QStringLiteral("unknown");
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

} // namespace

int main(int argc, char** argv)
{
    const QString tree = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/nookly-bench-tree");
    const QString nookly = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("./nookly");
    // "Just me" on the tree: the tree is the home; everything the program keeps
    // goes to a folder of its own, never into the tree.
    const QByteArray keep = QDir::tempPath().toLocal8Bit() + "/nookly-bench-window";
    QDir(QString::fromLocal8Bit(keep)).removeRecursively();
    ::setenv("HOME", tree.toLocal8Bit().constData(), 1);
    ::setenv("XDG_CONFIG_HOME", (keep + "/config").constData(), 1);
    ::setenv("XDG_DATA_HOME", (keep + "/data").constData(), 1);
    ::setenv("XDG_CACHE_HOME", (keep + "/cache").constData(), 1);

    static int qtArgc = 1;
    TimingApp app(qtArgc, argv);
    prepareApplication();
    Prefs::shared().set(QStringLiteral("scope"), QStringLiteral("me"));
    TimedServices services;
    auto program = std::make_unique<NooklyApp>(Prefs::shared(), services);
    AppModel& model = program->model();
    QWidget& window = program->mainWindow();
    app.model = &model;
    app.window = &window;
    window.show();
    runLoopUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }, 30000);
    std::printf("platform %s, tree %s, %d cores, load average %s\n", qPrintable(QGuiApplication::platformName()),
                qPrintable(tree), QThread::idealThreadCount(), qPrintable(loadAverage()));

    helperSeconds(nookly, tree); // the tree's metadata in the cache for both
    std::vector<double> helperRuns, windowRuns;
    double sortingMs = 0, shownMs = 0, firstFrameMs = 0, scanPeak = 0, resultsPeak = 0;
    std::vector<double> scanFrames;
    // Frames while measuring only, from every round: how often the screen was
    // drawn, the gaps between frames (what a person sees as stutter), and how
    // long each took to draw (which includes time its thread waited for a core).
    std::vector<double> measuringFrames, measuringGaps;
    double measuringMs = 0;
    for (int round = 0; round < 3; ++round) {
        helperRuns.push_back(helperSeconds(nookly, tree));

        app.resultsShownAt = app.firstResultsFrame = 0;
        services.measureStart = services.measureEnd = 0;
        app.frames = &scanFrames;
        std::vector<std::pair<double, double>> frameTimes;
        app.frameTimes = &frameTimes;
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout, [&] {
            const double mb = rssMB();
            if (model.phase.peek() == AppModel::Phase::results)
                resultsPeak = std::max(resultsPeak, mb);
            else
                scanPeak = std::max(scanPeak, mb);
        });
        sampler.start(20);
        model.start();
        runLoopUntil([&] { return app.firstResultsFrame > 0; });
        app.frames = nullptr;
        app.frameTimes = nullptr;
        windowRuns.push_back((services.measureEnd - services.measureStart) / 1000);
        measuringMs += services.measureEnd - services.measureStart;
        double previous = -1;
        for (auto [start, ms] : frameTimes) {
            if (start < services.measureStart || start > services.measureEnd)
                continue;
            measuringFrames.push_back(ms);
            if (previous >= 0)
                measuringGaps.push_back(start - previous);
            previous = start;
        }
        sortingMs = services.sortEnd - services.measureEnd;
        shownMs = app.resultsShownAt - services.measureEnd;
        firstFrameMs = app.firstResultsFrame - app.resultsShownAt;
        runLoopUntil([] { return false; }, 1500);
        sampler.stop();
    }
    std::sort(helperRuns.begin(), helperRuns.end());
    std::sort(windowRuns.begin(), windowRuns.end());
    const double helper = helperRuns[1], fromWindow = windowRuns[1];
    std::printf("measuring the tree, median of 3: nookly --helper %.2f s, from the window (scanning screen at "
                "60 fps) %.2f s: %+.1f %% (goal at most +10 %%)\n",
                helper, fromWindow, (fromWindow / helper - 1) * 100);
    std::printf("scanning screen frames from the start to the results: p50 %.1f ms, p95 %.1f ms, %zu frames\n",
                percentile(scanFrames, 0.5), percentile(scanFrames, 0.95), scanFrames.size());
    std::printf("scanning screen while measuring: %.1f frames a second (goal at least 55), frame time p50 %.1f ms, "
                "p95 %.1f ms (goal under 20 ms); between frames p50 %.1f ms, p95 %.1f ms, longest %.1f ms; %zu "
                "frames in %.2f s of measuring\n",
                measuringMs > 0 ? double(measuringFrames.size()) * 1000 / measuringMs : 0,
                percentile(measuringFrames, 0.5), percentile(measuringFrames, 0.95), percentile(measuringGaps, 0.5),
                percentile(measuringGaps, 0.95), percentile(measuringGaps, 1), measuringFrames.size(),
                measuringMs / 1000);
    std::printf("end of measuring to the first results frame: sorting %.0f ms, then the bar's designed ending "
                "(0.72 s fill and 0.5 s pause), results shown at %.0f ms, first frame %.0f ms later; without the "
                "designed ending %.0f ms (goal under 500 ms)\n",
                sortingMs, shownMs, firstFrameMs, shownMs - 1220 + firstFrameMs);
    std::printf("peak memory: %.0f MB while scanning, %.0f MB on the results screen (goal under 200 MB); load "
                "average %s\n",
                scanPeak, resultsPeak, qPrintable(loadAverage()));

#ifdef NOOKLY_HAS_BOXMAP
    auto* map = window.findChild<BoxMap*>();
    if (!map) {
        std::printf("map frames: the results screen shows no box map yet\n");
        return 0;
    }
    std::vector<double> mapFrames;
    app.frames = &mapFrames;
    const QPoint origin = map->mapTo(&window, QPoint(0, 0));
    const auto idle = [](double ms) { runLoopUntil([] { return false; }, ms); };
    for (int pass = 0; pass < 4; ++pass) {
        // Across the map and back, as a pointer browsing the boxes.
        for (int i = 0; i <= 60; ++i) {
            const QPoint p = origin + QPoint(map->width() * i / 61, map->height() * ((i * 7) % 61) / 61);
            QTest::mouseMove(window.windowHandle(), p);
            idle(16);
        }
        // Into the largest box (its header strip: below it lie the previews of
        // its children, which open the drawer) and back out with Back's zoom.
        const QRectF largest = map->anim().rects.empty() ? QRectF() : map->anim().rects.front();
        if (largest.isEmpty())
            break;
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                          origin + QPointF(largest.center().x(), largest.top() + 16).toPoint());
        runLoopUntil([&] { return !map->anim().zoom; }, 5000);
        idle(300);
        model.backTick = model.backTick.peek() + 1;
        runLoopUntil([&] { return !map->anim().zoom && model.stack.peek().isEmpty(); }, 5000);
        idle(300);
    }
    app.frames = nullptr;
    const auto slow = std::count_if(mapFrames.begin(), mapFrames.end(), [](double ms) { return ms > 16.7; });
    std::printf("map frames while browsing the results: p50 %.1f ms, p95 %.1f ms (goal under 16 ms), max %.1f ms, "
                "%zu frames, %td over 16.7 ms; memory now %.0f MB; load average %s\n",
                percentile(mapFrames, 0.5), percentile(mapFrames, 0.95), percentile(mapFrames, 1), mapFrames.size(),
                slow, rssMB(), qPrintable(loadAverage()));
#else
    std::printf("map frames: the results screen shows no box map yet\n");
#endif
    program.reset();
    return 0;
}
