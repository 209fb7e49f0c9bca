// The hostile trees of the hardening review, timed: a chain 5,000 folders deep,
// 300,000 files in 300,000 folders (warm cache), a saved scan of 100 MB, a pipe
// and a link to /dev/zero in the saved scan's place, a Trash of 30,000 entries
// measured and emptied, and the administrator move given 20,000 pairs whose
// paths do not exist. Each measurement runs in a child process, so its peak
// resident size is its own.
//
//   nookly_bench_hostile [WORK_DIR]     (default /tmp/nookly-bench-hostile)

#include "core/scan/Measure.h"
#include "core/scan/ScanState.h"
#include "core/trash/Trash.h"
#include "model/ScanFigures.h"
#include "platform/ChildProcess.h"
#include "platform/Platform.h"

#include <QFile>
#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace nookly;

namespace {

struct Figure {
    double seconds = -1;
    double peakMB = 0;
};

// Runs `work` in a child and reports its wall time and peak resident size.
Figure timed(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        work();
        ::_exit(0);
    }
    int status = 0;
    struct rusage ru {};
    ::wait4(pid, &status, 0, &ru);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return {seconds, double(ru.ru_maxrss) / 1024.0};
}

void deepChain(const std::string& top, int depth)
{
    ::mkdir(top.c_str(), 0755);
    int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int level = 1; level <= depth && fd >= 0; ++level) {
        ::mkdirat(fd, "d", 0755);
        const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int file = ::openat(next, "f", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (file >= 0)
            ::close(file);
        ::close(fd);
        fd = next;
    }
    if (fd >= 0)
        ::close(fd);
}

// `folders` folders of one file each, 100 to a parent, below three first levels.
void wideTree(const std::string& top, int folders)
{
    for (int i = 0; i < folders; ++i) {
        const std::string group = top + "/a/b/g" + std::to_string(i / 100);
        if (i % 100 == 0)
            ::system(("mkdir -p '" + group + "'").c_str());
        const std::string folder = group + "/f" + std::to_string(i % 100);
        ::mkdir(folder.c_str(), 0755);
        const int file = ::open((folder + "/x").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (file >= 0)
            ::close(file);
    }
}

void measureOnce(const std::string& root)
{
    ScanState state;
    const RawScan scan = measure(QString::fromStdString(root), QString(), {}, state);
    std::printf("    total %lld bytes, %lld blocked\n", (long long)scan.total, (long long)scan.blocked.size());
}

void print(const char* what, const Figure& f, const char* review)
{
    std::printf("  %-44s %8.2f s %8.1f MiB   (review: %s)\n", what, f.seconds, f.peakMB, review);
}

void loadOnce(const std::string& file)
{
    const auto scan = loadScan(QString::fromStdString(file));
    std::printf("    %s\n", scan ? "a last scan" : "no last scan");
}

// The saved scan's place holding what a real scan never leaves there.
void savedScans(const std::string& work)
{
    const std::string big = work + "/last-scan-100MB.json";
    struct stat st {};
    if (::stat(big.c_str(), &st) != 0) {
        std::ofstream out(big);
        out << R"({"root":"/","sizes":{"/":0},"blocked":[],"total":0})";
        const std::string blanks(1 << 20, ' ');
        for (int i = 0; i < 100; ++i)
            out << blanks; // still a scan that parses
    }
    const std::string pipe = work + "/last-scan-pipe.json";
    ::mkfifo(pipe.c_str(), 0600);
    const std::string zero = work + "/last-scan-zero.json";
    if (::lstat(zero.c_str(), &st) != 0 && ::symlink("/dev/zero", zero.c_str()) != 0)
        std::printf("  no link to /dev/zero could be made\n");
    print("saved scan of 100 MB", timed([&] { loadOnce(big); }), "7.2 s, 3.3 GB");
    print("saved scan's place a pipe", timed([&] { loadOnce(pipe); }), "hangs");
    print("saved scan's place a link to /dev/zero", timed([&] { loadOnce(zero); }), "hangs");
}

// A Trash of `entries` files, each with its info file, in a home of its own.
void fillTrash(const std::string& home, int entries)
{
    const std::string trash = home + "/.local/share/Trash";
    ::system(("mkdir -p '" + trash + "/files' '" + trash + "/info'").c_str());
    for (int i = 0; i < entries; ++i) {
        const std::string name = "old-" + std::to_string(i);
        for (const std::string& path : {trash + "/files/" + name, trash + "/info/" + name + ".trashinfo"}) {
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            if (fd >= 0) {
                [[maybe_unused]] const ssize_t n = ::write(fd, "x", 1);
                ::close(fd);
            }
        }
    }
}

void inTrashOf(const std::string& home, const std::function<void()>& work)
{
    Platform p = Platform::linuxProfile();
    p.home = QString::fromStdString(home);
    p.userTrash = p.home + QStringLiteral("/.local/share/Trash");
    Platform::setCurrent(p);
    work();
}

void trashFigures(const std::string& work)
{
    const std::string home = work + "/trash-home";
    fillTrash(home, 30000);
    timed([&] { inTrashOf(home, [] { trashGB(); }); }); // warms the cache
    print("Trash of 30,000 entries, measured", timed([&] { inTrashOf(home, [] { trashGB(); }); }),
          "0.4-1 s on the window after every move");
    print("Trash of 30,000 entries, emptied", timed([&] { inTrashOf(home, [] { emptyTrash(); }); }),
          "the measuring alone 0.4-0.9 s");
}

} // namespace

int main(int argc, char** argv)
{
    const std::string work = argc > 1 ? argv[1] : "/tmp/nookly-bench-hostile";
    const std::string nookly = argc > 2 ? argv[2] : "";
    ::system(("mkdir -p '" + work + "'").c_str());
    std::printf("Hostile trees (in %s)\n", work.c_str());

    const std::string deep = work + "/deep";
    struct stat st {};
    if (::stat(deep.c_str(), &st) != 0)
        deepChain(deep, 5000);
    const std::string wide = work + "/wide";
    if (::stat(wide.c_str(), &st) != 0)
        wideTree(wide, 300000);

    print("depth 5,000", timed([&] { measureOnce(deep); }), "0.98 s, 22 MiB");
    timed([&] { measureOnce(wide); }); // warms the cache
    print("300,000 files in 300,000 folders, warm", timed([&] { measureOnce(wide); }), "5.6 s, 34 MiB");
    savedScans(work);
    trashFigures(work);

    // The administrator move: 20,000 pairs of an accepted home whose paths are
    // gone. Needs root and the program; the home is made the account 65534's in
    // a private mount over /etc/passwd, as the tests do.
    if (::geteuid() != 0 || nookly.empty()) {
        std::printf("  20,000 missing pairs: skipped (needs root and the nookly program as second argument)\n");
        return 0;
    }
    char homes[] = "/home/nookly-bench-XXXXXX";
    if (!::mkdtemp(homes))
        return 1;
    const std::string home = std::string(homes) + "/bob";
    ::mkdir(home.c_str(), 0755);
    ::chown(home.c_str(), 65534, 65534);
    const std::string passwd = std::string(homes) + "/passwd";
    {
        std::ifstream in("/etc/passwd");
        std::ofstream out(passwd);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("nobody:x:65534:", 0) == 0)
                line = "nobody:x:65534:65534:nobody:" + home + ":/usr/sbin/nologin";
            out << line << '\n';
        }
    }
    QByteArray pairs;
    for (int i = 0; i < 20000; ++i)
        pairs += QByteArray::fromStdString(home) + '\0' + QByteArray::fromStdString(home + "/gone-" + std::to_string(i))
            + '\0';
    const Figure moved = timed([&] {
        const ProcessRun run = runToEnd(
            QStringLiteral("/usr/bin/unshare"),
            {QStringLiteral("--mount"), QStringLiteral("--"), QStringLiteral("/bin/sh"), QStringLiteral("-c"),
             QStringLiteral("mount --bind \"$0\" /etc/passwd && exec \"$@\""), QString::fromStdString(passwd),
             QString::fromStdString(nookly), QStringLiteral("--trash-as-admin")},
            pairs);
        std::printf("    exit %d, %lld lines of reasons\n", run.exitCode, (long long)run.err.count('\n'));
    });
    print("administrator move, 20,000 missing pairs", moved, "215 s");
    ::system(("rm -rf '" + std::string(homes) + "'").c_str());
    return 0;
}
