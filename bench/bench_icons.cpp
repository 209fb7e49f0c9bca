// What a file icon costs with 300 desktop entries installed: the background
// look-up (the whole chain, including the name step that reads every entry) and
// the GUI thread's part (turning the found source into an image of the drawer's
// 34 pt at pixel ratio 2), which must stay well under a frame.
#include "platform/desktop/IconSource.h"
#include "results/icons/IconChain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace nookly;

namespace {

void ensureApp()
{
    static QApplication* app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "bench_icons";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}

// 300 desktop entries, the last one an application named "Zettlr".
struct Installed {
    QTemporaryDir dir;
    IconPlaces places;
    Installed()
    {
        const QString apps = dir.path() + "/applications";
        QDir().mkpath(apps);
        for (int i = 0; i < 300; ++i) {
            const bool last = i == 299;
            QFile f(apps + QString("/org.example.App%1.desktop").arg(i));
            f.open(QIODevice::WriteOnly);
            f.write(QString("[Desktop Entry]\nType=Application\nName=%1\nComment=An application\n"
                            "Exec=app%2 %U\nIcon=%3\nCategories=Utility;\n")
                        .arg(last ? "Zettlr" : QString("Example Application %1").arg(i))
                        .arg(i)
                        .arg(last ? "text-editor" : "org.example.App")
                        .toUtf8());
        }
        places = {{apps}, dir.path() + "/home", ""};
    }
};

Installed& installed()
{
    static Installed in;
    return in;
}

void BM_LookUpByApplicationId(benchmark::State& state)
{
    auto& in = installed();
    for (auto _ : state)
        benchmark::DoNotOptimize(iconFor("/home/u/.var/app/org.example.App150/cache", "cache", Kind::cache, in.places));
}
BENCHMARK(BM_LookUpByApplicationId)->Unit(benchmark::kMicrosecond);

void BM_LookUpByDisplayName(benchmark::State& state)
{
    auto& in = installed();
    for (auto _ : state)
        benchmark::DoNotOptimize(iconFor("/nowhere/zettlr", "Zettlr · settings", Kind::appdata, in.places));
}
BENCHMARK(BM_LookUpByDisplayName)->Unit(benchmark::kMicrosecond);

void BM_LookUpAFileItself(benchmark::State& state)
{
    auto& in = installed();
    const QString file = in.dir.path() + "/notes.txt";
    QFile(file).open(QIODevice::WriteOnly);
    for (auto _ : state)
        benchmark::DoNotOptimize(iconFor(file, "notes.txt", Kind::code, in.places));
}
BENCHMARK(BM_LookUpAFileItself)->Unit(benchmark::kMicrosecond);

void BM_GuiThreadPart(benchmark::State& state)
{
    ensureApp();
    const IconSource source = iconOfPath(installed().dir.path());
    for (auto _ : state) {
        const QIcon icon = iconFrom(source);
        benchmark::DoNotOptimize(icon.pixmap(QSize(34, 34), 2.0));
    }
}
BENCHMARK(BM_GuiThreadPart)->Unit(benchmark::kMicrosecond);

} // namespace
