// How long the GUI thread is kept busy at a stretch while the model runs a
// real scan from start() to the results screen: the scan, the item building
// and the saving all run off it, so no stretch should pass one frame (16 ms).
// The event loop is kept turning by a zero-interval timer; the longest gap
// between two of its turns is the longest stall.
//
//   nookly_bench_model_stall [TREE]   (default /tmp/nookly-bench-tree, made by nookly_bench_tree)

#include "model/AppModel.h"
#include "model/LinuxServices.h"
#include "platform/Platform.h"
#include "platform/state/Prefs.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

using namespace nookly;
using nookly::AppModel;

namespace {

// CPU time of the calling thread: a gap in which the GUI thread hardly ran is
// the system's scheduling (8 cores, ten scanner threads), not our work.
qint64 threadNanos()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

const char* stage(const AppModel& model)
{
    return model.phase.peek() != AppModel::Phase::scanning ? "results"
           : model.fraction.peek() >= 1                   ? "ending"
           : model.sorting.peek()                          ? "sorting or finish"
                                                           : "measuring";
}

// The real services, timing every piece of model work they run on the GUI
// thread: the tick, the ending's steps, toast clearing, and the continuations
// of background work (the measuring's and sorting's ends, finish among them).
class TimedServices : public nookly::LinuxServices {
public:
    double longestMs = 0;
    const char* longestWhat = "";
    const AppModel* model = nullptr;

    void after(double seconds, QObject* context, std::function<void()> run) override
    {
        LinuxServices::after(seconds, context, [this, run = std::move(run)] { timed(run); });
    }
    void background(QObject* context, std::function<std::function<void()>()> work) override
    {
        LinuxServices::background(context, [this, work = std::move(work)]() -> std::function<void()> {
            std::function<void()> then = work();
            if (!then)
                return then;
            return [this, then = std::move(then)] { timed(then); };
        });
    }

private:
    void timed(const std::function<void()>& run)
    {
        const char* before = model ? stage(*model) : "";
        QElapsedTimer t;
        t.start();
        run();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (ms > longestMs) {
            longestMs = ms;
            longestWhat = before;
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString tree = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/nookly-bench-tree"))
                             .absolutePath();
    if (!QDir(tree).exists()) {
        std::fprintf(stderr, "no tree at %s: build it with nookly_bench_tree\n", qPrintable(tree));
        return 1;
    }
    QTemporaryDir data;
    ::setenv("XDG_DATA_HOME", data.path().toLocal8Bit().constData(), 1);
    Platform profile = Platform::linuxProfile();
    profile.home = tree;
    Platform::setCurrent(profile);

    TimedServices services;
    Prefs prefs(data.filePath(QStringLiteral("prefs.ini")));
    prefs.set(QStringLiteral("scope"), QStringLiteral("me"));
    AppModel model(services, prefs);
    services.model = &model;

    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 lastCpu = threadNanos();
    qint64 longest = 0;
    qint64 longestBusy = 0;
    qint64 longestMeasuring = 0;
    const char* where = "";
    const char* whereBusy = "";
    long turns = 0;
    double sortingAt = -1;
    double startMs = 0;
    QTimer beat;
    beat.setInterval(0);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 t = clock.nsecsElapsed();
        const qint64 cpu = threadNanos();
        if (t - last > longest) {
            longest = t - last;
            where = stage(model);
        }
        if (t - last > longestMeasuring && std::strcmp(stage(model), "measuring") == 0)
            longestMeasuring = t - last;
        if (cpu - lastCpu > longestBusy) {
            longestBusy = cpu - lastCpu;
            whereBusy = stage(model);
        }
        lastCpu = cpu;
        if (sortingAt < 0 && model.sorting.peek())
            sortingAt = double(t) / 1e9;
        last = t;
        ++turns;
        if (model.phase.peek() == AppModel::Phase::results)
            app.quit();
    });
    QTimer::singleShot(0, [&] {
        const qint64 before = clock.nsecsElapsed();
        model.start();
        startMs = double(clock.nsecsElapsed() - before) / 1e6;
        last = clock.nsecsElapsed();
        lastCpu = threadNanos();
        beat.start();
    });
    app.exec();

    const double total = double(clock.nsecsElapsed()) / 1e9;
    std::printf("tree                       %s\n", qPrintable(tree));
    std::printf("bytes counted              %lld\n", static_cast<long long>(model.bytes.peek()));
    std::printf("items                      %lld\n", static_cast<long long>(model.items.peek().size()));
    std::printf("measuring                  %.2f s\n", sortingAt);
    std::printf("start -> results           %.2f s (ending and pause: 1.2 s)\n", total);
    std::printf("start() itself             %.2f ms\n", startMs);
    std::printf("event-loop turns           %ld\n", turns);
    std::printf("longest model step         %.2f ms on the GUI thread (begun during %s; goal under 16 ms)\n",
                services.longestMs, services.longestWhat);
    std::printf("longest GUI-thread stall   %.2f ms of CPU time (during %s; goal under 16 ms)\n", double(longestBusy) / 1e6,
                whereBusy);
    std::printf("longest event-loop gap     %.2f ms wall clock (during %s; includes time the system ran other threads)\n",
                double(longest) / 1e6, where);
    std::printf("  while measuring          %.2f ms wall clock (goal under 25 ms)\n", double(longestMeasuring) / 1e6);
    double load[3] = {};
    ::getloadavg(load, 3);
    std::printf("load average               %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    return 0;
}
