#include "core/scan/FirstLevels.h"

#include "core/scan/MeasureLimits.h"
#include "core/scan/WalkThreads.h"
#include "core/system/DirReader.h"
#include "core/system/EntryStatus.h"
#include "core/system/Folders.h"
#include "core/system/Paths.h"
#include "core/system/VaultNames.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace nookly {

using namespace measure_limits;

namespace {

// Names of one listing whose status one job reads: a cold disk answers many
// status requests at once, and a wide folder of the first levels (a "bin" or a
// "lib") would otherwise keep every other thread waiting.
constexpr std::size_t kChunkNames = 128;

// Jobs on walking threads started as they are needed, up to a limit; the caller
// works too, at its own priority.
class JobPool {
public:
    explicit JobPool(int most) : most_(std::max(most, 1)), nice_(walkingNice()) {}

    void post(std::function<void()> job)
    {
        std::lock_guard g(lock_);
        jobs_.push_back(std::move(job));
        ++unfinished_;
        if (idle_ > 0)
            wake_.notify_one();
        else if (int(threads_.size()) + 1 < most_)
            threads_.push_back(startWalkingThread(nice_, [this] { work(); }));
    }

    // Works until every job, and every job those posted, has finished.
    void finish()
    {
        work();
        // No job is left to post more, so the list of threads no longer changes.
        for (auto& t : threads_)
            t.join();
    }

private:
    void work()
    {
        std::unique_lock l(lock_);
        for (;;) {
            if (!jobs_.empty()) {
                auto job = std::move(jobs_.front());
                jobs_.pop_front();
                l.unlock();
                job();
                l.lock();
                if (--unfinished_ == 0)
                    wake_.notify_all();
            } else if (unfinished_ == 0) {
                return;
            } else {
                ++idle_;
                wake_.wait(l);
                --idle_;
            }
        }
    }

    const int most_;
    const int nice_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    int unfinished_ = 0;
    int idle_ = 0;
};

// A folder open for its listing and its chunks; closed when the last is done.
struct OpenFolder {
    OpenFolder(int fd, bool owned) : fd(fd), owned(owned) {}
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    const int fd;
    const bool owned;
    ~OpenFolder()
    {
        if (owned && fd >= 0)
            ::close(fd);
    }
};

struct Listing;

// A subfolder as its parent's listing found it.
struct Child {
    enum class Kind { listed, skipped, unit } kind;
    std::string path;
    std::unique_ptr<Listing> listing; // listed
    UnitPlace unit;                   // unit
};

// What one chunk of a listing's names holds.
struct Piece {
    qint64 own = 0;
    PathBytes published;
    std::vector<Child> children; // in listing order
};

// One folder of the first levels. Each piece is written by one job only.
struct Listing {
    std::string path;
    int depth = 0;
    std::vector<FolderId> chain; // the root down to this folder
    bool unreadable = false;
    bool broke = false;
    std::deque<Piece> pieces;    // in listing order; growing keeps the others in place
};

class Lister {
public:
    Lister(const PathSet& skip, ScanState& state, int threads) : skip_(skip), state_(state), pool_(threads) {}

    FirstLevels run(const std::string& root, int rootFd)
    {
        Listing top;
        top.path = root;
        EntryStatus st;
        if (rootFd >= 0 && readStatusAt(rootFd, "", st)) {
            mount_ = mountOf(st);
            top.chain.push_back({st.dev, st.ino});
        }
        auto open = std::make_shared<OpenFolder>(rootFd, false);
        pool_.post([this, &top, open] { list(top, open); });
        pool_.finish();
        FirstLevels out;
        gather(top, out);
        return out;
    }

private:
    void list(Listing& l, const std::shared_ptr<OpenFolder>& open)
    {
        if (open->fd < 0) {
            l.unreadable = true;
            return;
        }
        // Each chunk is read as soon as its names are known.
        thread_local DirReader reader;
        reader.start(open->fd);
        std::vector<std::string> chunk;
        std::string_view name;
        for (bool more = true; more;) {
            more = reader.next(name);
            if (more)
                chunk.emplace_back(name);
            if (chunk.size() == kChunkNames || (!more && !chunk.empty())) {
                Piece* piece = &l.pieces.emplace_back();
                pool_.post([this, &l, open, piece, names = std::move(chunk)] { read(l, open->fd, names, *piece); });
                chunk.clear();
            }
        }
        l.broke = reader.failed();
    }

    void read(Listing& l, int fd, const std::vector<std::string>& names, Piece& out)
    {
        EntryStatus st;
        for (const std::string& name : names) {
            // Another mount (a folder where one begins, or a file bound onto
            // its place) is neither counted nor blocked.
            if (!readStatusAt(fd, name.c_str(), st) || onOtherMount(st, mount_))
                continue;
            std::string child = childPathBytes(l.path, name);
            if (!st.isFolder()) {
                const qint64 bytes = st.bytes;
                out.own += bytes;
                if (bytes > publishAbove)
                    out.published[child] = bytes;
                state_.add(bytes, 1);
                continue;
            }
            // The user's Vault and a folder mounted inside itself are neither
            // counted nor blocked either.
            const FolderId id{st.dev, st.ino};
            if (isTheVault(name) || std::find(l.chain.begin(), l.chain.end(), id) != l.chain.end())
                continue;
            if (skip_.count(child)) {
                out.children.push_back({Child::Kind::skipped, std::move(child), nullptr, {}});
            } else if (l.depth < unitDepth - 1) {
                auto sub = std::make_unique<Listing>();
                sub->path = child;
                sub->depth = l.depth + 1;
                sub->chain = l.chain;
                sub->chain.push_back(id);
                auto open = std::make_shared<OpenFolder>(openListedFolderAt(fd, name.c_str(), st.dev, st.ino), true);
                pool_.post([this, s = sub.get(), open] { list(*s, open); });
                out.children.push_back({Child::Kind::listed, std::move(child), std::move(sub), {}});
            } else {
                UnitPlace unit{child, l.chain, st.bytes};
                unit.chain.push_back(id);
                out.children.push_back({Child::Kind::unit, std::move(child), nullptr, std::move(unit)});
            }
        }
    }

    // Everything in the order a depth-first listing on one thread finds it.
    static void gather(Listing& l, FirstLevels& out)
    {
        out.folders.push_back({l.path, l.depth});
        if (l.unreadable) {
            out.blocked.push_back(l.path);
            return;
        }
        for (Piece& piece : l.pieces) {
            if (piece.own > 0)
                out.own[l.path] += piece.own;
            for (auto& [path, bytes] : piece.published)
                out.published[path] = bytes;
            for (Child& c : piece.children) {
                if (c.kind == Child::Kind::skipped)
                    out.blocked.push_back(std::move(c.path));
                else if (c.kind == Child::Kind::listed)
                    gather(*c.listing, out);
                else
                    out.units.push_back(std::move(c.unit));
            }
        }
        if (l.broke)
            out.blocked.push_back(l.path);
    }

    const PathSet& skip_;
    ScanState& state_;
    JobPool pool_;
    WalkedMount mount_;
};

} // namespace

FirstLevels listFirstLevels(const std::string& root, int rootFd, const PathSet& skip, ScanState& state, int threads)
{
    return Lister(skip, state, threads).run(root, rootFd);
}

} // namespace nookly
