// Measures the scanner against du, gdu and ncdu on the same trees, warm cache:
// time, entries per second, the ratios, peak memory, and whether the totals agree
// with du once the parts the scanner leaves out by design are taken away.
//
//   nookly_bench_measure [benchmark flags] TREE...
//
// Each tool runs once to warm the cache, then `runs` times; the table shows medians.

#include "core/scan/Measure.h"
#include "core/scan/TreeWalk.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace nookly {

namespace {

// Each tool's timed runs per tree, fixed below by Iterations; with 5 runs the median is the third
// fastest, index 2 after sorting.
constexpr int kRuns = 5;

// Peak is in MiB, taken from the child's ru_maxrss for peers and from this process's VmHWM for the
// in-process scan.
struct Run {
    double seconds;
    double peakMB;
};

struct Tool {
    std::string name;
    std::vector<std::string> argv; // empty: measure in this process
};

// Gathered by a Facts walk before any tool runs, and used only to work out what du's total should
// be once these parts are taken away.
struct TreeFacts {
    long long entries = 0;         // every entry under the root, the root included
    long long firstLevelDirs = 0;  // own blocks of the folders at depths 0 to 2
    long long vault = 0;           // everything in folders named exactly "Vault"
};

// Filled from inside the benchmark callbacks; totals are overwritten on every run, so the last
// run's figure is the one printed.
std::map<std::string, std::vector<Run>> results; // "tree|tool" -> runs
std::map<std::string, long long> totals;         // "tree|du" and "tree|measure"

double now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// /proc/self/status gives sizes in kB after the field name, so the number after the prefix divided
// by 1024 is MiB; a missing field gives 0.
double statusMB(const char* field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0)
            return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
    return 0;
}

// Runs a peer to completion; its standard output goes to `out` (or nowhere).
Run runTool(const std::vector<std::string>& argv, std::string* out)
{
    int pipefd[2];
    if (::pipe(pipefd) != 0)
        std::abort();
    const double start = now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipefd[1], 1);
        ::close(pipefd[0]);
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        std::freopen("/dev/null", "w", stderr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(pipefd[1]);
    // The pipe is drained to end of file before wait4; waiting first could leave a child that
    // writes more than the pipe holds blocked forever.
    char buf[65536];
    for (ssize_t n; (n = ::read(pipefd[0], buf, sizeof buf)) > 0;)
        if (out)
            out->append(buf, std::size_t(n));
    ::close(pipefd[0]);
    int status = 0;
    struct rusage ru {};
    ::wait4(pid, &status, 0, &ru);
    const double seconds = now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "warning: %s exited with %d\n", argv[0].c_str(), WEXITSTATUS(status));
    // wait4 reports the child's own usage, and on Linux ru_maxrss is in kilobytes.
    return {seconds, double(ru.ru_maxrss) / 1024.0};
}

Run runMeasure(const std::string& tree, long long* total)
{
    // Reset this process's peak resident size, so the peak below is this run's.
    std::ofstream("/proc/self/clear_refs") << "5";
    ScanState state;
    const double start = now();
    // The scan runs on this thread, so the time includes all of measure; VmHWM is read only after
    // it returns.
    const RawScan scan = measure(QString::fromStdString(tree), {}, {}, state);
    const double seconds = now() - start;
    if (total)
        *total = scan.total;
    return {seconds, statusMB("VmHWM:")};
}

Run runOnce(const std::string& tree, const Tool& tool)
{
    // An empty argv means the in-process scan, whose total is kept; a name starting with "du " has
    // its output captured; every other peer's output is discarded.
    if (tool.argv.empty())
        return runMeasure(tree, &totals[tree + "|measure"]);
    if (tool.name.rfind("du ", 0) == 0) {
        std::string out;
        const Run r = runTool(tool.argv, &out);
        // With -B1 and -s, du prints "BYTES<tab>TREE", and atoll stops at the tab, giving the byte
        // count.
        totals[tree + "|du"] = std::atoll(out.c_str());
        return r;
    }
    return runTool(tool.argv, nullptr);
}

// Everything inside a Vault, the Vault's own entry included.
class VaultSum final : public WalkVisitor {
public:
    long long bytes = 0;
    long long entries = 0;
    // folderEnd is skipped so each folder counts once, and returning next descends through the
    // whole Vault.
    WalkStep visit(const WalkEntry& e) override
    {
        if (e.kind != WalkEntry::Kind::folderEnd) {
            bytes += e.bytes;
            ++entries;
        }
        return WalkStep::next;
    }
};

class Facts final : public WalkVisitor {
public:
    TreeFacts facts;
    WalkStep visit(const WalkEntry& e) override
    {
        if (e.kind == WalkEntry::Kind::folderEnd)
            return WalkStep::next;
        ++facts.entries;
        if (e.kind != WalkEntry::Kind::folder)
            return WalkStep::next;
        // The Vault's contents are summed by a walk of their own and the outer walk is told to
        // skip them, so nothing is counted twice; entries drop by one because the Vault's own
        // entry was already counted just above.
        if (e.path.size() >= 6 && e.path.compare(e.path.size() - 6, 6, "/Vault") == 0) {
            VaultSum v;
            walkTree(e.path, v);
            facts.vault += v.bytes;
            facts.entries += v.entries - 1;
            return WalkStep::skip;
        }
        // Only folders reach here, and never a Vault, so this sums the own blocks of folders at
        // levels 0 to 2 outside any Vault.
        if (e.level <= 2)
            facts.firstLevelDirs += e.bytes;
        return WalkStep::next;
    }
};

// A comma goes before each digit with a multiple of three digits still to come, but never right
// after a minus sign: 1234567 becomes 1,234,567 and -123456 becomes -123,456.
std::string group(long long n)
{
    const std::string digits = std::to_string(n);
    std::string s;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && digits[i - 1] != '-' && (digits.size() - i) % 3 == 0)
            s += ',';
        s += digits[i];
    }
    return s;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    // Upper middle for an even count; with kRuns of 5 it is the true median.
    return v[v.size() / 2];
}

void printTable(const std::string& tree, const TreeFacts& facts, const std::vector<Tool>& tools)
{
    std::printf("\n%s: %s entries, warm cache, %ld cores, median of %d runs\n", tree.c_str(),
                group(facts.entries).c_str(), ::sysconf(_SC_NPROCESSORS_ONLN), kRuns);
    std::printf("  %-26s %9s %14s %9s %12s\n", "tool", "time s", "entries/s", "peak MB", "measure is");
    // Set when the in-process row is reached; it is listed first, so every later ratio divides by
    // it.
    double measureTime = 0;
    double measurePeak = 0;
    std::map<std::string, double> timeOf;
    for (const auto& tool : tools) {
        const auto& runs = results[tree + "|" + tool.name];
        std::vector<double> times, peaks;
        for (const auto& r : runs) {
            times.push_back(r.seconds);
            peaks.push_back(r.peakMB);
        }
        const double t = median(times);
        // Peers are keyed by program name, so "gdu" and "du" are found below; a key never set
        // reads as 0 and shows as missed.
        timeOf[tool.argv.empty() ? "measure" : tool.argv[0]] = t;
        if (tool.argv.empty()) {
            measureTime = t;
            measurePeak = *std::max_element(peaks.begin(), peaks.end());
        }
        char ratio[32] = "";
        // The ratio is the peer's median time over the scanner's, so 2.00x means the scanner took
        // half as long.
        if (!tool.argv.empty())
            std::snprintf(ratio, sizeof ratio, "%.2fx faster", t / measureTime);
        std::printf("  %-26s %9.3f %14s %9.1f %12s\n", tool.name.c_str(), t,
                    group((long long)(double(facts.entries) / t)).c_str(), *std::max_element(peaks.begin(), peaks.end()),
                    ratio);
    }
    std::printf("  goals: 2x gdu %s (%.2fx), 4x du %s (%.2fx), peak under 64 MB %s (%.1f MB)\n",
                timeOf["gdu"] >= 2 * measureTime ? "met" : "missed", timeOf["gdu"] / measureTime,
                timeOf["du"] >= 4 * measureTime ? "met" : "missed", timeOf["du"] / measureTime,
                measurePeak < 64 ? "met" : "missed", measurePeak);
    const long long du = totals[tree + "|du"];
    // Example: du 10,000,000, folder blocks 40,960, Vault 1,000,000 gives 8,959,040 expected; the
    // printed difference is the scanner's total minus that.
    const long long expected = du - facts.firstLevelDirs - facts.vault;
    const long long got = totals[tree + "|measure"];
    std::printf("  totals: du -l %s - first levels' folder blocks %s - Vault %s = %s; measure %s (difference %lld)\n",
                group(du).c_str(), group(facts.firstLevelDirs).c_str(), group(facts.vault).c_str(),
                group(expected).c_str(), group(got).c_str(), got - expected);
}

} // namespace

} // namespace nookly

using namespace nookly;

int main(int argc, char** argv)
{
    // Initialize takes its own flags out of argv and argc, so only the trees remain after the
    // program name.
    benchmark::Initialize(&argc, argv);
    std::vector<std::string> trees(argv + 1, argv + argc);
    if (trees.empty()) {
        std::fprintf(stderr, "usage: %s [benchmark flags] TREE...\n", argv[0]);
        return 2;
    }
    std::map<std::string, TreeFacts> facts;
    std::map<std::string, std::vector<Tool>> toolsOf;
    for (const auto& tree : trees) {
        Facts f;
        walkTree(tree, f);
        facts[tree] = f.facts;
        auto& tools = toolsOf[tree];
        tools = {
            {"measure (in-process)", {}},
            {"du -s -l -x -B1", {"du", "-s", "-l", "-x", "-B1", tree}},
            {"gdu -n -p -x", {"gdu", "-n", "-p", "-x", tree}},
            {"ncdu -0 -x -o /dev/null", {"ncdu", "-0", "-x", "-o", "/dev/null", tree}},
        };
        for (const auto& tool : tools) {
            // All warm runs, for every tree, happen here during registration, before any timed run
            // begins.
            runOnce(tree, tool); // warm the cache for this tool's way of reading
            const long long entries = f.facts.entries;
            // Iterations fixes exactly kRuns timed runs, so each results key ends up with kRuns
            // entries; UseManualTime makes the benchmark library report runOnce's own seconds, and
            // the iteration-invariant rate counter gives entries per second.
            benchmark::RegisterBenchmark((tool.name + " " + tree).c_str(),
                                         [tree, tool, entries](benchmark::State& state) {
                                             for (auto _ : state) {
                                                 const Run r = runOnce(tree, tool);
                                                 state.SetIterationTime(r.seconds);
                                                 results[tree + "|" + tool.name].push_back(r);
                                             }
                                             state.counters["entries/s"] = benchmark::Counter(
                                                 double(entries), benchmark::Counter::kIsIterationInvariantRate);
                                         })
                ->Iterations(kRuns)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The tables can only be printed now, since results fill up while the benchmarks run.
    for (const auto& tree : trees)
        printTable(tree, facts[tree], toolsOf[tree]);
    return 0;
}
