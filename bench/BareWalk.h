#pragma once

// The floor the scanner is measured against: a parallel walk that does nothing
// but what any measuring must, every folder listed once and every entry's status
// read once relative to its folder, on `threads` threads sharing one stack of
// folders. No results, no progress, no checks. Returns the allocated bytes.

#include "core/system/DirReader.h"
#include "core/system/Folders.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

inline long long bareWalk(const std::string& root, int threads)
{
    struct stat top {};
    if (::lstat(root.c_str(), &top) != 0)
        return 0;
    std::mutex lock;
    std::condition_variable wake;
    std::vector<std::string> stack{root};
    int busy = 0;
    long long total = allocatedBytes(top);

    auto work = [&] {
        DirReader reader;
        long long bytes = 0;
        std::vector<std::string> found;
        std::unique_lock l(lock);
        for (;;) {
            wake.wait(l, [&] { return !stack.empty() || busy == 0; });
            if (stack.empty())
                break;
            const std::string dir = std::move(stack.back());
            stack.pop_back();
            ++busy;
            l.unlock();
            const int fd = openFolderAt(AT_FDCWD, dir.c_str());
            if (fd >= 0) {
                reader.start(fd);
                std::string_view name;
                struct stat st;
                while (reader.next(name)) {
                    if (::fstatat(fd, name.data(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                        continue;
                    bytes += allocatedBytes(st);
                    if (S_ISDIR(st.st_mode) && st.st_dev == top.st_dev)
                        found.push_back(dir + '/' + std::string(name));
                }
                ::close(fd);
            }
            l.lock();
            --busy;
            for (auto& f : found) {
                stack.push_back(std::move(f));
                wake.notify_one();
            }
            found.clear();
            if (busy == 0 && stack.empty())
                wake.notify_all(); // the walk is over
        }
        total += bytes;
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back(work);
    for (auto& t : pool)
        t.join();
    return total;
}

} // namespace nookly
