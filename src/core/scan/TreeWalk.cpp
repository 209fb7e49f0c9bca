#include "core/scan/TreeWalk.h"

#include "core/scan/DirReader.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

namespace {

// Folders this deep and deeper give their descriptor back once listed and their
// subfolders are opened by full path, so a pathologically deep tree cannot run
// the process out of descriptors.
constexpr int kOpenLevels = 48;

constexpr int kOpenFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

qint64 allocated(const struct stat& st) { return qint64(st.st_blocks) * 512; }

struct Subfolder {
    std::uint32_t nameAt;
    std::uint32_t nameLength;
    qint64 bytes;
    dev_t dev;
    ino_t ino;
};

// A folder being walked: listed already, its subfolders visited one by one.
struct Frame {
    int fd = -1;
    std::size_t pathLength = 0;
    int level = 0;
    qint64 bytes = 0;
    dev_t dev = 0;
    ino_t ino = 0;
    std::string names;
    std::vector<Subfolder> subfolders;
    std::size_t next = 0;
};

class Walker {
public:
    Walker(const std::string& root, WalkVisitor& visitor, const std::vector<FolderId>& above)
        : path_(root), visitor_(visitor), above_(above)
    {
    }
    ~Walker()
    {
        for (std::size_t i = 0; i < depth_; ++i)
            if (frames_[i].fd >= 0)
                ::close(frames_[i].fd);
    }

    void run();

private:
    bool emit(WalkEntry::Kind kind, int level, qint64 bytes)
    {
        return visitor_.visit(WalkEntry{kind, level, path_, bytes}) != WalkStep::stop;
    }
    WalkStep askFolder(int level, qint64 bytes, dev_t dev, ino_t ino)
    {
        return visitor_.visit(WalkEntry{WalkEntry::Kind::folder, level, path_, bytes, dev, ino, dev != rootDev_});
    }
    // Sets path_ to the child `name` of the folder whose path is path_[0, parentLength).
    void child(std::size_t parentLength, std::string_view name)
    {
        path_.resize(parentLength);
        if (parentLength != 1 || path_[0] != '/')
            path_ += '/';
        path_.append(name);
    }
    bool isAncestor(dev_t dev, ino_t ino) const
    {
        for (std::size_t i = 0; i < depth_; ++i)
            if (frames_[i].ino == ino && frames_[i].dev == dev)
                return true;
        for (const auto& [d, i] : above_)
            if (i == ino && d == dev)
                return true;
        return false;
    }
    // Lists the folder open as fd (path_ holds its path), reporting its other
    // entries, and makes it the deepest frame. False when the visitor stopped.
    bool list(int fd, int level, qint64 bytes, dev_t dev, ino_t ino);
    bool nextStep();

    std::string path_;
    WalkVisitor& visitor_;
    const std::vector<FolderId>& above_;
    DirReader reader_;
    std::vector<Frame> frames_; // frames_[0, depth_) are open; the rest keep their buffers for reuse
    std::size_t depth_ = 0;
    dev_t rootDev_ = 0;
};

bool Walker::list(int fd, int level, qint64 bytes, dev_t dev, ino_t ino)
{
    if (depth_ == frames_.size())
        frames_.emplace_back();
    Frame& f = frames_[depth_++];
    f.fd = fd;
    f.pathLength = path_.size();
    f.level = level;
    f.bytes = bytes;
    f.dev = dev;
    f.ino = ino;
    f.names.clear();
    f.subfolders.clear();
    f.next = 0;

    reader_.start(fd);
    std::string_view name;
    struct stat st;
    while (reader_.next(name)) {
        // name points into the reader's buffer, NUL-terminated. An entry whose
        // status cannot be read still counts, with no bytes.
        const bool known = ::fstatat(fd, name.data(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        if (known && S_ISDIR(st.st_mode)) {
            f.subfolders.push_back({std::uint32_t(f.names.size()), std::uint32_t(name.size()), allocated(st),
                                    st.st_dev, st.st_ino});
            f.names.append(name);
            continue;
        }
        child(f.pathLength, name);
        if (!emit(WalkEntry::Kind::other, level + 1, known ? allocated(st) : 0))
            return false;
    }
    path_.resize(f.pathLength);
    if (reader_.failed() && !emit(WalkEntry::Kind::error, level, bytes))
        return false;
    if (level >= kOpenLevels || f.subfolders.empty()) {
        ::close(fd);
        f.fd = -1;
    }
    return true;
}

void Walker::run()
{
    struct stat st;
    if (::lstat(path_.c_str(), &st) != 0) {
        emit(WalkEntry::Kind::other, 0, 0);
        return;
    }
    if (!S_ISDIR(st.st_mode)) {
        emit(WalkEntry::Kind::other, 0, allocated(st));
        return;
    }
    rootDev_ = st.st_dev;
    if (askFolder(0, allocated(st), st.st_dev, st.st_ino) != WalkStep::next)
        return;
    const int fd = ::open(path_.c_str(), kOpenFlags);
    if (fd < 0) {
        emit(WalkEntry::Kind::unreadable, 0, allocated(st));
        return;
    }
    if (!list(fd, 0, allocated(st), st.st_dev, st.st_ino))
        return;
    while (depth_ > 0)
        if (!nextStep())
            return;
}

// Visits the next subfolder of the deepest frame, or closes that frame.
bool Walker::nextStep()
{
    Frame& f = frames_[depth_ - 1];
    if (f.next == f.subfolders.size()) {
        if (f.fd >= 0)
            ::close(f.fd);
        f.fd = -1;
        path_.resize(f.pathLength);
        --depth_;
        return emit(WalkEntry::Kind::folderEnd, f.level, f.bytes);
    }
    const Subfolder s = f.subfolders[f.next++];
    const int level = f.level + 1;
    const int parentFd = f.fd;
    child(f.pathLength, std::string_view(f.names).substr(s.nameAt, s.nameLength));
    if (isAncestor(s.dev, s.ino))
        return emit(WalkEntry::Kind::cycle, level, s.bytes);
    const WalkStep step = askFolder(level, s.bytes, s.dev, s.ino);
    if (step != WalkStep::next)
        return step == WalkStep::skip;
    if (s.dev != rootDev_)
        return emit(WalkEntry::Kind::folderEnd, level, s.bytes);
    const char* name = path_.c_str() + path_.size() - s.nameLength;
    const int fd = parentFd >= 0 ? ::openat(parentFd, name, kOpenFlags) : ::open(path_.c_str(), kOpenFlags);
    if (fd < 0)
        return emit(WalkEntry::Kind::unreadable, level, s.bytes);
    return list(fd, level, s.bytes, s.dev, s.ino);
}

} // namespace

void walkTree(const std::string& root, WalkVisitor& visitor, const std::vector<FolderId>& above)
{
    Walker(root, visitor, above).run();
}

} // namespace nookly
