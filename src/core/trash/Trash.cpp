#include "core/trash/Trash.h"

#include "core/scan/TreeWalk.h"
#include "core/system/DirReader.h"
#include "core/system/Folders.h"
#include "core/system/Paths.h"
#include "core/system/VaultNames.h"
#include "platform/Platform.h"

#include <QFile>
#include <QSet>

#include <cerrno>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

namespace {

QByteArray trashRoot()
{
    return QFile::encodeName(Platform::current().userTrash);
}

QByteArray filesFolder()
{
    const Platform& p = Platform::current();
    return p.trashLayout == Platform::TrashLayout::Freedesktop ? trashRoot() + "/files" : trashRoot();
}

// The names in a folder, listed once. A link in the folder's place is not
// followed; a folder that cannot be opened has none, and a listing that breaks
// off keeps what it read; `complete` tells whether it was read to its end.
QSet<QByteArray> namesIn(const QByteArray& folder, bool* complete = nullptr)
{
    QSet<QByteArray> names;
    if (complete)
        *complete = false;
    const int fd = openFolderAt(AT_FDCWD, folder.constData());
    if (fd < 0)
        return names;
    DirReader reader;
    reader.start(fd);
    std::string_view name;
    while (reader.next(name))
        names.insert(QByteArray(name.data(), qsizetype(name.size())));
    if (complete)
        *complete = !reader.failed();
    ::close(fd);
    return names;
}

// Lets the user write into the folder open as `fd` when it is the user's own
// and forbids it, as the folders of a Go module cache do: nothing in such a
// folder could be removed otherwise. The folder was opened without following
// a link and checked against what its parent listed, so this changes exactly
// the folder the walk is in. False when nothing could be changed.
bool allowWriting(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & S_IWUSR))
        return false;
    return ::fchmod(fd, (st.st_mode & 07777) | S_IWUSR) == 0;
}

// Lets the user list and enter the folder `e` the walk is about to open when
// it is the user's own and forbids that (left at mode 0, or 100): nothing in
// it could be removed otherwise. The mode the walk read picks out the few that
// need it; such a folder is read again without following a link, must be the
// one the walk listed, and is changed by its name in the folder that holds it,
// following no link either. The walk then opens it as listed.
void allowEntering(const WalkEntry& e)
{
    constexpr mode_t open = S_IRUSR | S_IXUSR;
    if ((e.mode & open) == open)
        return;
    struct stat st {};
    if (::fstatat(e.at, e.name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()
        || st.st_dev != e.dev || st.st_ino != e.ino)
        return;
    ::fchmodat(e.at, e.name, (st.st_mode & 07777) | open, AT_SYMLINK_NOFOLLOW);
}

// Removes the info files listed in `earlier` (before the entries were) whose
// entry is not in files/: what a removal that broke off, or another program,
// left behind; file managers list them as items. One whose entry turns up
// after all stays: a move writes its info file first.
void removeOrphanRecords(const QByteArray& files, const QByteArray& info, const QSet<QByteArray>& earlier,
                         const QSet<QByteArray>& entries)
{
    static const QByteArray suffix = QByteArrayLiteral(".trashinfo");
    struct stat st {};
    for (const QByteArray& record : earlier) {
        if (!record.endsWith(suffix))
            continue;
        const QByteArray name = record.chopped(suffix.size());
        if (name.isEmpty() || entries.contains(name))
            continue;
        if (::lstat((files + '/' + name).constData(), &st) == 0 || errno != ENOENT)
            continue;
        ::unlink((info + '/' + record).constData());
    }
}

// Whether the emptying leaves a top-level entry of files/ alone: one that was
// not there when it began.
bool notListed(const WalkEntry& e, const QSet<QByteArray>& listed)
{
    return e.level == 1 && !listed.contains(QByteArray(e.name));
}

// Adds up what is not a folder, leaving Vaults out, and files bound onto their
// place from outside the Trash: they are no part of it, and never go.
class TrashSize final : public WalkVisitor {
public:
    qint64 bytes = 0;
    WalkStep visit(const WalkEntry& e) override
    {
        if (e.level == 0)
            return WalkStep::next;
        if (isVaultName(e.name))
            return e.kind == WalkEntry::Kind::folder ? WalkStep::skip : WalkStep::next;
        if (e.kind == WalkEntry::Kind::other && !e.otherMount)
            bytes += e.bytes;
        return WalkStep::next;
    }
};

// Removes everything it is shown below the listed entries, relative to the
// folder that holds it: files as they are listed, folders once everything in
// them has been tried. A folder goes only while it is empty, so whatever stayed
// inside (a Vault, another mount, anything that failed) keeps it and the way to
// it in place. It adds up the files it removed and those that stayed as the
// Trash's size counts them (Vaults and other mounts left out), so the Trash is
// walked once, and counts the listed entries that stay. What lies in a folder
// it cannot list (another account's) stays uncounted, as it is in the Trash's
// size: nothing tells what it holds.
class TrashEmptier final : public WalkVisitor {
public:
    TrashEmptier(const QSet<QByteArray>& entries, const QSet<QByteArray>& records, QByteArray infoFolder,
                 const std::atomic<bool>* stop)
        : entries_(entries), records_(records), info_(std::move(infoFolder)), stop_(stop)
    {
    }

    qint64 removedBytes = 0;
    qint64 leftBytes = 0;
    int stayed() const { return met_ - goneEntries_; }

    WalkStep visit(const WalkEntry& e) override
    {
        // Checked before an entry is touched: an entry and its info file go
        // within one visit, never split by a stop.
        if (stop_ && stop_->load(std::memory_order_relaxed))
            return WalkStep::stop;
        if (e.level == 0)
            return WalkStep::next;
        if (notListed(e, entries_))
            return e.kind == WalkEntry::Kind::folder ? WalkStep::skip : WalkStep::next;
        // An entry's first report: one it sets out to remove.
        if (e.level == 1
            && (e.kind == WalkEntry::Kind::folder || e.kind == WalkEntry::Kind::other || e.kind == WalkEntry::Kind::cycle))
            ++met_;
        if (e.at < 0) { // out of reach: it stays
            if (e.kind == WalkEntry::Kind::other && !e.otherMount && !isVaultName(e.name))
                leftBytes += e.bytes;
            return WalkStep::next;
        }
        switch (e.kind) {
        case WalkEntry::Kind::folder:
            // Another mount (a bind mount of any folder, even of the same
            // disk) is never entered: what it shows lies outside the Trash.
            if (isVaultName(e.name) || e.otherMount)
                return WalkStep::skip;
            allowEntering(e);
            return WalkStep::next;
        case WalkEntry::Kind::other: {
            // A file bound onto its place from outside the Trash is no part of
            // it, and the kernel refuses to remove a mount point: it stays, and
            // so does the entry that holds it, counted neither as removed nor
            // as left.
            if (e.otherMount)
                break;
            const bool removed = removeEntry(e, 0);
            if (!isVaultName(e.name))
                (removed ? removedBytes : leftBytes) += e.bytes;
            gone(e, removed);
            break;
        }
        case WalkEntry::Kind::folderEnd:
            gone(e, removeEntry(e, AT_REMOVEDIR));
            break;
        default: // unreadable, a cycle, a broken listing: contents unknown (uncounted), it stays
            break;
        }
        return WalkStep::next;
    }

private:
    // Removes the entry; inside a folder of the Trash that forbids writing,
    // once more after letting the user write there, when the folder is the
    // user's own.
    static bool removeEntry(const WalkEntry& e, int flags)
    {
        if (::unlinkat(e.at, e.name, flags) == 0)
            return true;
        return errno == EACCES && e.level >= 2 && allowWriting(e.at) && ::unlinkat(e.at, e.name, flags) == 0;
    }

    // The info file of an entry goes only when the entry is fully gone, and
    // only the one listed at the start: a later one belongs to a later move.
    void gone(const WalkEntry& e, bool removed)
    {
        if (!removed || e.level != 1)
            return;
        ++goneEntries_;
        const QByteArray record = QByteArray(e.name) + ".trashinfo";
        if (records_.contains(record))
            ::unlink((info_ + record).constData());
    }

    const QSet<QByteArray>& entries_;
    const QSet<QByteArray>& records_;
    QByteArray info_;
    const std::atomic<bool>* stop_;
    int met_ = 0;
    int goneEntries_ = 0;
};

} // namespace

double trashGB()
{
    TrashSize size;
    walkTree(filesFolder().toStdString(), size);
    return double(size.bytes) / GiB;
}

EmptiedTrash emptyTrash(const std::atomic<bool>* stop)
{
    const QByteArray files = filesFolder();
    const QByteArray info = trashRoot() + "/info";
    // files/ is listed before info/: a move writes its info file before its
    // entry, so every entry listed has its info file listed too, while an info
    // file reserved by a later move is never taken for a listed entry's. Only
    // info files already there before files/ was listed can be orphans: one
    // reserved since may belong to a move still on its way.
    const bool withInfo = Platform::current().trashLayout == Platform::TrashLayout::Freedesktop;
    const QSet<QByteArray> earlier = withInfo ? namesIn(info) : QSet<QByteArray>();
    bool complete = false;
    const QSet<QByteArray> entries = namesIn(files, &complete);
    const QSet<QByteArray> records = withInfo ? namesIn(info) : QSet<QByteArray>();

    TrashEmptier emptier(entries, records, info + '/', stop);
    walkTree(files.toStdString(), emptier);
    // Without a whole listing of files/, any info file could look orphaned; a
    // stopped emptying ends at once.
    if (withInfo && complete && !(stop && *stop))
        removeOrphanRecords(files, info, earlier, entries);
    EmptiedTrash figures;
    figures.beforeGB = double(emptier.removedBytes + emptier.leftBytes) / GiB;
    figures.leftGB = double(emptier.leftBytes) / GiB;
    figures.stayed = emptier.stayed();
    return figures;
}

TrashMove moveToTrash(const QByteArray& path)
{
    return moveIntoTrash(trashRoot(), path);
}

TrashMove moveToTrash(const QString& path)
{
    return moveToTrash(QFile::encodeName(path));
}

} // namespace nookly
