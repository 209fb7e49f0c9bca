// What opening the toolbar's menus costs with 8 kinds and 50 accounts in the
// results: from the click's change of state to the popover's first painted
// frame (goal: well under one 16 ms frame). Making the menus is timed apart:
// they are made once, with the toolbar.
#include "model/AppModel.h"
#include "model/FakeServices.h"
#include "platform/state/Prefs.h"
#include "results/menus/KindsMenu.h"
#include "results/menus/MenuButton.h"
#include "results/menus/MenuRow.h"
#include "results/menus/SafetyFilter.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace nookly;

namespace {

// Creates one QApplication per process, on the offscreen platform unless QT_QPA_PLATFORM is
// already set (setenv's 0 leaves it alone); each later call does nothing.
void ensureApp()
{
    static QApplication* app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // Static, because QApplication keeps referring to argc and argv for as long as it lives.
        static int argc = 1;
        static char name[] = "bench_menus";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}

// Results of 8 kinds spread over 50 accounts.
struct Results {
    QTemporaryDir dir;
    FakeServices services;
    // The preferences file lies in the temporary folder, which is declared first so that it exists
    // when `prefs` is built.
    Prefs prefs{dir.filePath("prefs.ini")};
    AppModel m{services, prefs};
    Results()
    {
        QList<Item> items;
        // Every account gets one item of each kind, so the menus list all kinds and 50 accounts.
        for (int user = 0; user < 50; ++user)
            for (Kind kind : allKinds) {
                Item i;
                i.user = QString("user%1").arg(user);
                i.kind = kind;
                i.path = QString("/home/%1/%2").arg(i.user, kindId(kind));
                i.id = i.path;
                i.name = kindId(kind);
                i.gb = 0.5 + user * 0.1 + int(kind);
                // Cycles each account through the first four advice values, so the safety filter
                // has several groups to show.
                i.advice = Advice(user % 4);
                i.removable = true;
                items << i;
            }
        m.items = items;
        m.phase = AppModel::Phase::results;
    }
};

void openFirstPaint(benchmark::State& state, bool kinds)
{
    ensureApp();
    Results r;
    QWidget window;
    auto* button = kinds ? new MenuButton(new KindsFace(r.m), new KindsMenu(r.m), &window)
                         : new MenuButton(new FilterLabel(r.m), new SafetyFilter(r.m), &window);
    window.resize(400, 100);
    window.show();
    QCoreApplication::processEvents();
    // Only opening and painting the first frame are timed; closing is paused out so that every
    // pass opens a closed menu.
    for (auto _ : state) {
        button->setMenuOpen(true);
        QImage frame(button->popover()->size() * 2, QImage::Format_ARGB32_Premultiplied);
        frame.setDevicePixelRatio(2);
        button->popover()->render(&frame);
        // Reading the frame's pixels keeps the render from being optimised away.
        benchmark::DoNotOptimize(frame.bits());
        state.PauseTiming();
        button->setMenuOpen(false);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    // Counted after the loop, from the popover's content, to show how many rows the opened menu
    // held.
    state.counters["rows"] = double(button->popover()->content()->findChildren<PickRow*>().size());
}

void BM_OpenKindsMenu(benchmark::State& state) { openFirstPaint(state, true); }
BENCHMARK(BM_OpenKindsMenu)->Unit(benchmark::kMillisecond);

void BM_OpenSafetyAndAccountMenu(benchmark::State& state) { openFirstPaint(state, false); }
BENCHMARK(BM_OpenSafetyAndAccountMenu)->Unit(benchmark::kMillisecond);

void BM_MakeBothMenus(benchmark::State& state)
{
    ensureApp();
    Results r;
    for (auto _ : state) {
        KindsMenu kinds(r.m);
        SafetyFilter safety(r.m);
        benchmark::DoNotOptimize(&safety);
    }
}
BENCHMARK(BM_MakeBothMenus)->Unit(benchmark::kMillisecond);

} // namespace
