// The scanner as a person meets it: cold, right after start, when every listing
// and status waits on the disk; and warm, for comparison. Compares the measuring
// helper with gdu, du and a bare parallel walk (the floor) at 8 and 64 threads.
// Each program runs in a process of its own; a cold run drops the kernel's caches
// before every run of every program, which needs root (the cold table is skipped
// otherwise). The machine may be shared: the load before and after is printed,
// with the range of the runs beside their median.
//
//   nookly_bench_cold TREE NOOKLY_PROGRAM

#include "BareWalk.h"

#include "core/scan/Measure.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace nookly {

namespace {

constexpr int kRuns = 3;

struct Run {
    double seconds = 0;
    double peakMB = 0;
};

struct Tool {
    std::string name;
    std::vector<std::string> argv; // a program, or empty for `walk`
    std::function<void()> walk;    // runs in a forked child
};

double now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Run runTool(const Tool& tool)
{
    std::fflush(nullptr); // or the child would print what this process has buffered
    const double start = now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (tool.walk) {
            tool.walk();
            ::_exit(0);
        }
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        std::vector<char*> args;
        for (const auto& a : tool.argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage ru {};
    ::wait4(pid, &status, 0, &ru);
    const double seconds = now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "warning: %s exited with %d\n", tool.name.c_str(), WEXITSTATUS(status));
    return {seconds, double(ru.ru_maxrss) / 1024.0};
}

bool dropCaches()
{
    ::sync();
    std::ofstream out("/proc/sys/vm/drop_caches");
    out << "3\n";
    out.flush();
    return bool(out);
}

std::string load()
{
    double l[3] = {};
    ::getloadavg(l, 3);
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", l[0], l[1], l[2]);
    return text;
}

struct Figures {
    double median = 0, low = 0, high = 0, peakMB = 0;
};

Figures figuresOf(std::vector<Run> runs)
{
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.seconds < b.seconds; });
    Figures f{runs[runs.size() / 2].seconds, runs.front().seconds, runs.back().seconds, 0};
    for (const Run& r : runs)
        f.peakMB = std::max(f.peakMB, r.peakMB);
    return f;
}

// Every tool once per round, rounds interleaved, so that a burst of load on a
// shared machine spreads over all of them rather than hitting one.
std::vector<Figures> measureAll(const std::vector<Tool>& tools, bool cold)
{
    std::vector<std::vector<Run>> runs(tools.size());
    if (!cold)
        for (const Tool& t : tools)
            runTool(t); // warms the cache for this tool's way of reading
    for (int round = 0; round < kRuns; ++round)
        for (std::size_t i = 0; i < tools.size(); ++i) {
            if (cold)
                dropCaches();
            runs[i].push_back(runTool(tools[i]));
        }
    std::vector<Figures> out;
    for (const auto& r : runs)
        out.push_back(figuresOf(r));
    return out;
}

void printRow(const std::string& name, const Figures* cold, double coldNookly, const Figures& warm, double warmNookly)
{
    std::printf("  %-20s", name.c_str());
    if (cold)
        std::printf(" %7.2f (%5.2f-%5.2f) %6.2fx", cold->median, cold->low, cold->high, cold->median / coldNookly);
    else
        std::printf(" %29s", "-");
    std::printf("   %7.3f (%5.3f-%5.3f) %6.2fx %9.1f\n", warm.median, warm.low, warm.high, warm.median / warmNookly,
                warm.peakMB);
}

// From the cancel to the return of an in-process scan cancelled `after` seconds in.
double cancelLatency(const std::string& tree, double after, bool cold)
{
    if (cold)
        dropCaches();
    ScanState state;
    std::thread scan([&] { measure(QString::fromStdString(tree), {}, {}, state); });
    std::this_thread::sleep_for(std::chrono::duration<double>(after));
    const double start = now();
    state.cancel();
    scan.join();
    return now() - start;
}

void printCancelLatencies(const std::string& tree, bool cold)
{
    std::printf("  cancel to return, %s:", cold ? "cold" : "warm");
    double worst = 0;
    for (double after : cold ? std::vector<double>{0.05, 0.3, 0.8, 1.5} : std::vector<double>{0.02, 0.1, 0.3, 0.6}) {
        const double latency = cancelLatency(tree, after, cold);
        worst = std::max(worst, latency);
        std::printf(" %.0f ms (at %.2f s)", latency * 1000, after);
    }
    std::printf("; goal under 100 ms: %s\n", worst < 0.1 ? "met" : "missed");
}

const char* verdict(bool met) { return met ? "met" : "missed"; }

} // namespace

} // namespace nookly

using namespace nookly;

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TREE NOOKLY_PROGRAM\n", argv[0]);
        return 2;
    }
    const std::string tree = argv[1];
    char exchange[] = "/tmp/nookly-bench-exchange-XXXXXX"; // mode 0700, as the helper wants it
    if (!::mkdtemp(exchange))
        return 1;
    const std::vector<Tool> tools = {
        {"nookly --helper", {argv[2], "--helper", tree, exchange}, {}},
        {"gdu -n -p -x", {"gdu", "-n", "-p", "-x", tree}, {}},
        {"du -s -x -l", {"du", "-s", "-x", "-l", tree}, {}},
        {"bare walk, 8 threads", {}, [tree] { bareWalk(tree, 8); }},
        {"bare walk, 64 threads", {}, [tree] { bareWalk(tree, 64); }},
    };
    const bool root = ::geteuid() == 0;
    std::printf("%s: %ld cores, median of %d runs (fastest-slowest), load before %s\n", tree.c_str(),
                ::sysconf(_SC_NPROCESSORS_ONLN), kRuns, load().c_str());
    std::vector<Figures> cold;
    if (root)
        cold = measureAll(tools, true);
    const std::vector<Figures> warm = measureAll(tools, false);
    std::printf("  load after %s\n", load().c_str());
    if (!root)
        std::printf("  cold table skipped: dropping the caches needs root\n");
    std::printf("  %-20s %29s   %29s %9s\n", "", "cold s           x nookly", "warm s           x nookly",
                "peak MB");
    for (std::size_t i = 0; i < tools.size(); ++i)
        printRow(tools[i].name, root ? &cold[i] : nullptr, root ? cold[0].median : 0, warm[i], warm[0].median);

    auto goals = [&](const std::vector<Figures>& f, const char* what, double walkFactor, double gduFactor) {
        const double bestWalk = std::min(f[3].median, f[4].median);
        std::printf("  %s: %.2fx the best bare walk (goal within %.1fx: %s), %.2fx faster than gdu", what,
                    f[0].median / bestWalk, walkFactor, verdict(f[0].median <= walkFactor * bestWalk),
                    f[1].median / f[0].median);
        if (gduFactor > 0)
            std::printf(" (goal %.1fx: %s)", gduFactor, verdict(f[1].median >= gduFactor * f[0].median));
        std::printf(", %.2fx faster than du\n", f[2].median / f[0].median);
    };
    if (root)
        goals(cold, "cold", 1.2, 2.5);
    goals(warm, "warm", 1.3, 0);
    std::printf("  nookly peak: %.1f MB (goal under 64 MB: %s)\n",
                std::max(warm[0].peakMB, root ? cold[0].peakMB : 0.0),
                verdict(std::max(warm[0].peakMB, root ? cold[0].peakMB : 0.0) < 64));
    if (root)
        printCancelLatencies(tree, true);
    printCancelLatencies(tree, false);
    ::system(("rm -rf '" + std::string(exchange) + "'").c_str());
    return 0;
}
