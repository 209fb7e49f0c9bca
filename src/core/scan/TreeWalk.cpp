#include "core/scan/TreeWalk.h"

#include "core/system/DirReader.h"
#include "core/system/Folders.h"

#include <cerrno>
#include <cstdint>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

namespace {

// Folders above this level keep their descriptor while their subfolders are
// walked; deeper ones give it back and are reopened through "..", so that a
// pathologically deep tree cannot run the process out of descriptors.
constexpr int kOpenLevels = 48;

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

    void run(int fd);

private:
    // The last component of path_, NUL-terminated inside it.
    const char* lastName() const
    {
        return depth_ == 0 && path_.size() == rootLength_ ? path_.c_str()
                                                          : path_.c_str() + path_.rfind('/') + 1;
    }
    int holder() const { return depth_ == 0 ? AT_FDCWD : frames_[depth_ - 1].fd; }
    bool report(WalkEntry::Kind kind, int level, qint64 bytes)
    {
        return visitor_.visit(WalkEntry{kind, level, path_, bytes, 0, 0, false, holder(), lastName()})
            != WalkStep::stop;
    }
    WalkStep askFolder(int level, qint64 bytes, dev_t dev, ino_t ino)
    {
        return visitor_.visit(WalkEntry{WalkEntry::Kind::folder, level, path_, bytes, dev, ino, dev != rootDev_,
                                        holder(), lastName()});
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
    bool endFrame();

    std::string path_;
    std::size_t rootLength_ = 0;
    WalkVisitor& visitor_;
    const std::vector<FolderId>& above_;
    DirReader reader_;
    std::vector<Frame> frames_; // frames_[0, depth_) are walked; the rest keep their buffers for reuse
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
            f.subfolders.push_back({std::uint32_t(f.names.size()), std::uint32_t(name.size()), allocatedBytes(st),
                                    st.st_dev, st.st_ino});
            f.names.append(name);
            continue;
        }
        child(f.pathLength, name);
        if (!report(WalkEntry::Kind::other, level + 1, known ? allocatedBytes(st) : 0))
            return false;
    }
    path_.resize(f.pathLength);
    --depth_; // a folder's own reports name the folder that holds it
    const bool broke = reader_.failed() && !report(WalkEntry::Kind::error, level, bytes);
    ++depth_;
    return !broke;
}

void Walker::run(int fd)
{
    rootLength_ = path_.size();
    struct stat st;
    const bool known = fd >= 0 ? ::fstat(fd, &st) == 0 : ::lstat(path_.c_str(), &st) == 0;
    if (!known || !S_ISDIR(st.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        report(WalkEntry::Kind::other, 0, known ? allocatedBytes(st) : 0);
        return;
    }
    rootDev_ = st.st_dev;
    if (askFolder(0, allocatedBytes(st), st.st_dev, st.st_ino) != WalkStep::next) {
        if (fd >= 0)
            ::close(fd);
        return;
    }
    if (fd < 0)
        fd = openListedFolderAt(AT_FDCWD, path_.c_str(), st.st_dev, st.st_ino);
    if (fd < 0) {
        report(WalkEntry::Kind::unreadable, 0, allocatedBytes(st));
        return;
    }
    if (!list(fd, 0, allocatedBytes(st), st.st_dev, st.st_ino))
        return;
    while (depth_ > 0)
        if (!nextStep())
            return;
}

// Closes the deepest frame, first making sure the frame that holds it is open
// again, so that the end can be acted on relative to it and the walk go on there.
bool Walker::endFrame()
{
    Frame& f = frames_[depth_ - 1];
    bool lostParent = false;
    if (depth_ > 1) {
        Frame& up = frames_[depth_ - 2];
        if (up.fd < 0 && f.fd >= 0)
            up.fd = openListedFolderAt(f.fd, "..", up.dev, up.ino);
        // Moved away while walked: the rest of it is out of reach.
        lostParent = up.fd < 0 && up.next < up.subfolders.size();
        if (lostParent)
            up.next = up.subfolders.size();
    }
    if (f.fd >= 0)
        ::close(f.fd);
    f.fd = -1;
    path_.resize(f.pathLength);
    --depth_;
    if (!report(WalkEntry::Kind::folderEnd, f.level, f.bytes))
        return false;
    if (!lostParent)
        return true;
    const Frame& up = frames_[depth_ - 1];
    path_.resize(up.pathLength);
    --depth_;
    const bool go = report(WalkEntry::Kind::error, up.level, up.bytes);
    ++depth_;
    return go;
}

// Visits the next subfolder of the deepest frame, or closes that frame.
bool Walker::nextStep()
{
    Frame& f = frames_[depth_ - 1];
    if (f.next == f.subfolders.size())
        return endFrame();
    const Subfolder s = f.subfolders[f.next++];
    const int level = f.level + 1;
    child(f.pathLength, std::string_view(f.names).substr(s.nameAt, s.nameLength));
    if (isAncestor(s.dev, s.ino))
        return report(WalkEntry::Kind::cycle, level, s.bytes);
    const WalkStep step = askFolder(level, s.bytes, s.dev, s.ino);
    if (step != WalkStep::next)
        return step == WalkStep::skip;
    if (s.dev != rootDev_)
        return report(WalkEntry::Kind::folderEnd, level, s.bytes);
    const int fd = f.fd < 0 ? -1 : openListedFolderAt(f.fd, lastName(), s.dev, s.ino);
    if (fd < 0)
        return report(WalkEntry::Kind::unreadable, level, s.bytes);
    if (f.level >= kOpenLevels) {
        ::close(f.fd);
        f.fd = -1;
    }
    return list(fd, level, s.bytes, s.dev, s.ino);
}

} // namespace

void walkTree(const std::string& root, WalkVisitor& visitor, const std::vector<FolderId>& above)
{
    Walker(root, visitor, above).run(-1);
}

void walkOpenFolder(int folder, const std::string& path, WalkVisitor& visitor, const std::vector<FolderId>& above)
{
    Walker(path, visitor, above).run(folder);
}

} // namespace nookly
