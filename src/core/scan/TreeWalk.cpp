#include "core/scan/TreeWalk.h"

#include "core/system/DirReader.h"
#include "core/system/EntryStatus.h"
#include "core/system/Folders.h"

#include <cerrno>
#include <cstdint>
#include <string_view>
#include <vector>

#include <fcntl.h>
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
    unsigned links;
    mode_t mode;
    bool otherMount; // never entered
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
    // subfolders[next, end) are still to be walked here; those after `end` were
    // given away; the first `pinned` of those to walk were refused, not offered again.
    std::vector<Subfolder> subfolders;
    std::size_t next = 0;
    std::size_t end = 0;
    std::size_t pinned = 0;
};

// Subfolders are offered to the visitor every so many entries of a listing, so
// that a long one does not keep waiting threads waiting.
constexpr int kOfferEvery = 64;
// Names read ahead of their status, and the names of one shared chunk: enough
// to be worth a thread's wake-up on a warm disk.
constexpr std::size_t kWindowNames = 4096;
constexpr std::size_t kChunkNames = 256;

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
    void runNames(int fd, std::string_view names);

private:
    // The last component of path_, NUL-terminated inside it.
    const char* lastName() const
    {
        return depth_ == 0 && path_.size() == rootLength_ ? path_.c_str()
                                                          : path_.c_str() + path_.rfind('/') + 1;
    }
    int holder() const { return depth_ == 0 ? AT_FDCWD : frames_[depth_ - 1].fd; }
    bool report(WalkEntry::Kind kind, int level, qint64 bytes, bool otherMount = false)
    {
        return visitor_.visit(WalkEntry{kind, level, path_, bytes, 0, 0, 0, otherMount, holder(), lastName()})
            != WalkStep::stop;
    }
    WalkStep askFolder(int level, qint64 bytes, dev_t dev, ino_t ino, unsigned links, mode_t mode, bool otherMount)
    {
        return visitor_.visit(WalkEntry{WalkEntry::Kind::folder, level, path_, bytes, dev, ino, mode, otherMount,
                                        holder(), lastName(), links});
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
    void push(int fd, int level, qint64 bytes, dev_t dev, ino_t ino);
    bool list(int fd, int level, qint64 bytes, dev_t dev, ino_t ino);
    bool readWindow(Frame& f);
    std::size_t offerNames(const Frame& f, std::size_t from, std::size_t end);
    bool nextStep();
    bool endFrame();
    void offer();

    std::string path_;
    std::string offered_; // the path of a subfolder being offered
    std::size_t rootLength_ = 0;
    WalkVisitor& visitor_;
    const std::vector<FolderId>& above_;
    DirReader reader_;
    std::string window_;                // names being read, each followed by a NUL
    std::vector<std::uint32_t> starts_; // where each of them starts
    bool partial_ = false;              // walking a chunk of names, not a whole folder
    std::vector<Frame> frames_; // frames_[0, depth_) are walked; the rest keep their buffers for reuse
    std::size_t depth_ = 0;
    WalkedMount mount_;
};

void Walker::push(int fd, int level, qint64 bytes, dev_t dev, ino_t ino)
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
    f.next = f.end = f.pinned = 0;
}

bool Walker::list(int fd, int level, qint64 bytes, dev_t dev, ino_t ino)
{
    push(fd, level, bytes, dev, ino);
    Frame& f = frames_[depth_ - 1];
    // The names are read a window at a time and then their status, so that the
    // status requests of a long listing can be shared out.
    reader_.start(fd);
    std::string_view name;
    for (bool more = true; more;) {
        window_.clear();
        starts_.clear();
        while ((more = starts_.size() < kWindowNames && reader_.next(name))) {
            starts_.push_back(std::uint32_t(window_.size()));
            window_.append(name);
            window_ += '\0';
        }
        more = more || starts_.size() == kWindowNames;
        if (!readWindow(f))
            return false;
    }
    path_.resize(f.pathLength);
    f.end = f.subfolders.size();
    --depth_; // a folder's own reports name the folder that holds it
    const bool broke = reader_.failed() && !report(WalkEntry::Kind::error, level, bytes);
    ++depth_;
    return !broke;
}

// Reads the status of the window's names in the deepest frame `f`: reports its
// other entries and keeps its subfolders. False when the visitor stopped.
bool Walker::readWindow(Frame& f)
{
    std::size_t end = starts_.size();
    EntryStatus st;
    for (std::size_t i = 0; i < end; ++i) {
        if ((i + 1) % kOfferEvery == 0) {
            offer();
            end = offerNames(f, i, end);
        }
        const char* name = window_.data() + starts_[i];
        const std::size_t length = (i + 1 < starts_.size() ? starts_[i + 1] : window_.size()) - starts_[i] - 1;
        // An entry whose status cannot be read still counts, with no bytes.
        const bool known = readStatusAt(f.fd, name, st);
        if (known && st.isFolder()) {
            f.subfolders.push_back({std::uint32_t(f.names.size()), std::uint32_t(length), st.bytes, st.dev, st.ino,
                                    st.links, st.mode, onOtherMount(st, mount_)});
            f.names.append(name, length);
            continue;
        }
        child(f.pathLength, std::string_view(name, length));
        if (!report(WalkEntry::Kind::other, f.level + 1, known ? st.bytes : 0, known && onOtherMount(st, mount_)))
            return false;
    }
    return true;
}

// Offers the last names of window[from, end) in chunks while the visitor wants
// them, keeping at least a chunk here; returns the new end.
std::size_t Walker::offerNames(const Frame& f, std::size_t from, std::size_t end)
{
    while (end - from > 2 * kChunkNames && visitor_.wantsToShare()) {
        const std::size_t first = end - kChunkNames;
        const std::size_t past = end < starts_.size() ? starts_[end] : window_.size();
        path_.resize(f.pathLength);
        const NameChunk chunk{f.fd, path_, f.level, std::string_view(window_).substr(starts_[first], past - starts_[first])};
        if (!visitor_.shareNames(chunk))
            break;
        end = first;
    }
    return end;
}

void Walker::run(int fd)
{
    rootLength_ = path_.size();
    EntryStatus st;
    const bool known = fd >= 0 ? readStatusAt(fd, "", st) : readStatusAt(AT_FDCWD, path_.c_str(), st);
    if (!known || !st.isFolder()) {
        if (fd >= 0)
            ::close(fd);
        report(WalkEntry::Kind::other, 0, known ? st.bytes : 0);
        return;
    }
    mount_ = mountOf(st);
    if (askFolder(0, st.bytes, st.dev, st.ino, st.links, st.mode, false) != WalkStep::next) {
        if (fd >= 0)
            ::close(fd);
        return;
    }
    if (fd < 0)
        fd = openListedFolderAt(AT_FDCWD, path_.c_str(), st.dev, st.ino);
    if (fd < 0) {
        report(WalkEntry::Kind::unreadable, 0, st.bytes);
        return;
    }
    if (!list(fd, 0, st.bytes, st.dev, st.ino))
        return;
    while (depth_ > 0)
        if (!nextStep())
            return;
}

void Walker::runNames(int fd, std::string_view names)
{
    rootLength_ = path_.size();
    EntryStatus st;
    if (!readStatusAt(fd, "", st)) {
        ::close(fd);
        return;
    }
    mount_ = mountOf(st);
    partial_ = true;
    push(fd, 0, 0, st.dev, st.ino);
    window_.assign(names);
    for (std::size_t at = 0; at < window_.size(); at = window_.find('\0', at) + 1)
        starts_.push_back(std::uint32_t(at));
    Frame& f = frames_[0];
    if (!readWindow(f))
        return;
    path_.resize(f.pathLength);
    f.end = f.subfolders.size();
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
        lostParent = up.fd < 0 && up.next < up.end;
        if (lostParent)
            up.next = up.end;
    }
    if (f.fd >= 0)
        ::close(f.fd);
    f.fd = -1;
    path_.resize(f.pathLength);
    --depth_;
    if (partial_ && depth_ == 0)
        return true; // the folder's own walk reports its end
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
    offer();
    Frame& f = frames_[depth_ - 1];
    if (f.next == f.end)
        return endFrame();
    const Subfolder s = f.subfolders[f.next++];
    if (f.pinned > 0)
        --f.pinned;
    const int level = f.level + 1;
    child(f.pathLength, std::string_view(f.names).substr(s.nameAt, s.nameLength));
    if (isAncestor(s.dev, s.ino))
        return report(WalkEntry::Kind::cycle, level, s.bytes);
    const WalkStep step = askFolder(level, s.bytes, s.dev, s.ino, s.links, s.mode, s.otherMount);
    if (step != WalkStep::next)
        return step == WalkStep::skip;
    if (s.otherMount)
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

// Offers subfolders not entered yet, from the least deep frame down, while the
// visitor wants them.
void Walker::offer()
{
    for (std::size_t i = 0; i < depth_ && visitor_.wantsToShare();) {
        Frame& f = frames_[i];
        if (f.fd < 0 || f.end <= f.next + f.pinned) {
            ++i;
            continue;
        }
        Subfolder& s = f.subfolders[f.end - 1];
        // A link back up or another mount is left to the walk's own checks.
        bool taken = false;
        if (!s.otherMount && !isAncestor(s.dev, s.ino)) {
            offered_.assign(path_, 0, f.pathLength);
            if (f.pathLength != 1 || offered_[0] != '/')
                offered_ += '/';
            const std::size_t nameAt = offered_.size();
            offered_.append(std::string_view(f.names).substr(s.nameAt, s.nameLength));
            taken = visitor_.share(WalkEntry{WalkEntry::Kind::folder, f.level + 1, offered_, s.bytes, s.dev, s.ino,
                                             s.mode, false, f.fd, offered_.c_str() + nameAt, s.links});
        }
        if (taken) {
            --f.end;
        } else {
            std::swap(s, f.subfolders[f.next + f.pinned]);
            ++f.pinned;
        }
    }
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

void walkNames(int folder, const std::string& path, std::string_view names, WalkVisitor& visitor,
               const std::vector<FolderId>& above)
{
    Walker(path, visitor, above).runNames(folder, names);
}

} // namespace nookly
