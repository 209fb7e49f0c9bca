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
#include "platform/desktop/Prefs.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

using nookly::AppModel;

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

    nookly::LinuxServices services;
    Prefs prefs(data.filePath(QStringLiteral("prefs.ini")));
    prefs.set(QStringLiteral("scope"), QStringLiteral("me"));
    AppModel model(services, prefs);

    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 longest = 0;
    const char* where = "";
    long turns = 0;
    double sortingAt = -1;
    QTimer beat;
    beat.setInterval(0);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 t = clock.nsecsElapsed();
        if (t - last > longest) {
            longest = t - last;
            where = model.phase.peek() != AppModel::Phase::scanning ? "results"
                    : model.fraction.peek() >= 1                 ? "ending"
                    : model.sorting.peek()                        ? "sorting or finish"
                                                                  : "measuring";
        }
        if (sortingAt < 0 && model.sorting.peek())
            sortingAt = double(t) / 1e9;
        last = t;
        ++turns;
        if (model.phase.peek() == AppModel::Phase::results)
            app.quit();
    });
    QTimer::singleShot(0, [&] {
        last = clock.nsecsElapsed();
        model.start();
        beat.start();
    });
    app.exec();

    const double total = double(clock.nsecsElapsed()) / 1e9;
    std::printf("tree                       %s\n", qPrintable(tree));
    std::printf("bytes counted              %lld\n", static_cast<long long>(model.bytes.peek()));
    std::printf("items                      %lld\n", static_cast<long long>(model.items.peek().size()));
    std::printf("measuring                  %.2f s\n", sortingAt);
    std::printf("start -> results           %.2f s (ending and pause: 1.2 s)\n", total);
    std::printf("event-loop turns           %ld\n", turns);
    std::printf("longest GUI-thread stall   %.2f ms (during %s; goal under 16 ms)\n", double(longest) / 1e6, where);
    return 0;
}
