// Emptying the Trash, timed: 30,000 top-level files, 300 folders of 100 files,
// and 30,000 folders of one file each, every entry with its info file. Prints
// the seconds of each run, wall-clock and on the processor (user and system,
// which a busy machine disturbs less), and their medians per shape.
//
//   nookly_bench_empty_trash [WORK_FOLDER] [RUNS] [SHAPE] [wait]
//
// SHAPE (1 to 3) times one shape only, 0 all. With "wait", a second emptying
// of the same Trash starts 10 ms after each timed one and waits for it, as
// another copy of the program would: the figures stay the first one's.
// WORK_FOLDER (default: a new folder under /var/tmp) should lie on the disk
// whose figures matter; it is removed at the end.

#include "core/trash/Trash.h"
#include "platform/Platform.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace nookly;

namespace {

void makeFile(const QByteArray& path, int bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::perror(path.constData());
        std::exit(1);
    }
    static const QByteArray content(4096, 'x');
    if (bytes > 0 && ::write(fd, content.constData(), size_t(std::min(bytes, 4096))) < 0)
        std::perror("write");
    ::close(fd);
}

double processorSeconds()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Shape {
    const char* name;
    int entries;
    int filesEach; // 0: the entries are files
};

void fill(const QByteArray& trash, const Shape& shape)
{
    const QByteArray files = trash + "/files/";
    const QByteArray info = trash + "/info/";
    ::mkdir(files.constData(), 0700);
    ::mkdir(info.constData(), 0700);
    static const QByteArray record = "[Trash Info]\nPath=/home/me/x\nDeletionDate=2026-12-17T10:00:00\n";
    for (int i = 0; i < shape.entries; ++i) {
        const QByteArray name = "entry-" + QByteArray::number(i);
        if (shape.filesEach == 0) {
            makeFile(files + name, 1024);
        } else {
            ::mkdir((files + name).constData(), 0700);
            for (int f = 0; f < shape.filesEach; ++f)
                makeFile(files + name + "/f" + QByteArray::number(f), 1024);
        }
        const int fd = ::open((info + name + ".trashinfo").constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0) {
            if (::write(fd, record.constData(), size_t(record.size())) < 0)
                std::perror("write");
            ::close(fd);
        }
    }
    ::sync();
}

} // namespace

int main(int argc, char** argv)
{
    QByteArray work = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const int only = argc > 3 ? std::atoi(argv[3]) : 0;
    const bool waiter = argc > 4 && QByteArray(argv[4]) == "wait";
    bool made = false;
    if (work.isEmpty()) {
        work = "/var/tmp/nookly-bench-empty-XXXXXX";
        if (!::mkdtemp(work.data())) {
            std::perror("mkdtemp");
            return 1;
        }
        made = true;
    }
    Platform p = Platform::linuxProfile();
    p.home = QFile::decodeName(work) + QStringLiteral("/home/me");
    p.userTrash = p.home + QStringLiteral("/.local/share/Trash");
    QDir().mkpath(p.userTrash);
    Platform::setCurrent(p);
    const QByteArray trash = QFile::encodeName(p.userTrash);

    const Shape shapes[] = {{"30,000 files", 30000, 0}, {"300 folders of 100 files", 300, 100},
                            {"30,000 folders of 1 file", 30000, 1}};
    for (int i = 0; i < 3; ++i) {
        if (only != 0 && only != i + 1)
            continue;
        const Shape& shape = shapes[i];
        std::vector<double> wall;
        std::vector<double> processor;
        for (int run = 0; run < runs; ++run) {
            fill(trash, shape);
            const auto start = std::chrono::steady_clock::now();
            const double startProcessor = processorSeconds();
            std::thread second;
            if (waiter)
                second = std::thread([] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    emptyTrash();
                });
            const EmptiedTrash emptied = emptyTrash();
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            wall.push_back(took.count());
            processor.push_back(processorSeconds() - startProcessor);
            if (second.joinable())
                second.join();
            std::printf("%-26s run %d: %7.3f s, processor %7.3f s (stayed %d)\n", shape.name, run + 1, took.count(),
                        processor.back(), emptied.stayed);
            std::fflush(stdout);
        }
        std::sort(wall.begin(), wall.end());
        std::sort(processor.begin(), processor.end());
        std::printf("%-26s median %7.3f s, processor %7.3f s\n", shape.name, wall[wall.size() / 2],
                    processor[processor.size() / 2]);
    }
    if (made)
        QDir(QFile::decodeName(work)).removeRecursively();
    return 0;
}
