#include "core/trash/Trash.h"

#include "core/scan/TreeWalk.h"
#include "core/system/DirReader.h"
#include "core/system/Folders.h"
#include "core/system/Paths.h"
#include "core/system/VaultNames.h"
#include "platform/Platform.h"

#include <QFile>
#include <QSet>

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
// off keeps what it read.
QSet<QByteArray> namesIn(const QByteArray& folder)
{
    QSet<QByteArray> names;
    const int fd = openFolderAt(AT_FDCWD, folder.constData());
    if (fd < 0)
        return names;
    DirReader reader;
    reader.start(fd);
    std::string_view name;
    while (reader.next(name))
        names.insert(QByteArray(name.data(), qsizetype(name.size())));
    ::close(fd);
    return names;
}

// Whether the emptying leaves a top-level entry of files/ alone: one that was
// not there when it began.
bool notListed(const WalkEntry& e, const QSet<QByteArray>& listed)
{
    return e.level == 1 && !listed.contains(QByteArray(e.name));
}

// Adds up what is not a folder, leaving Vaults out.
class TrashSize final : public WalkVisitor {
public:
    qint64 bytes = 0;
    WalkStep visit(const WalkEntry& e) override
    {
        if (e.level == 0)
            return WalkStep::next;
        if (isVaultName(e.name))
            return e.kind == WalkEntry::Kind::folder ? WalkStep::skip : WalkStep::next;
        if (e.kind == WalkEntry::Kind::other)
            bytes += e.bytes;
        return WalkStep::next;
    }
};

// Removes everything it is shown below the listed entries, relative to the
// folder that holds it: files as they are listed, folders once everything in
// them has been tried. A folder goes only while it is empty, so whatever stayed
// inside (a Vault, anything that failed) keeps it and the way to it in place.
// It adds up the files it removed and those that stayed as the Trash's size
// counts them (Vaults left out), so the Trash is walked once.
class TrashEmptier final : public WalkVisitor {
public:
    TrashEmptier(const QSet<QByteArray>& entries, const QSet<QByteArray>& records, QByteArray infoFolder,
                 const std::atomic<bool>* stop)
        : entries_(entries), records_(records), info_(std::move(infoFolder)), stop_(stop)
    {
    }

    qint64 removedBytes = 0;
    qint64 leftBytes = 0;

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
        if (e.at < 0) { // out of reach: it stays
            if (e.kind == WalkEntry::Kind::other && !isVaultName(e.name))
                leftBytes += e.bytes;
            return WalkStep::next;
        }
        switch (e.kind) {
        case WalkEntry::Kind::folder:
            return isVaultName(e.name) ? WalkStep::skip : WalkStep::next;
        case WalkEntry::Kind::other: {
            const bool removed = ::unlinkat(e.at, e.name, 0) == 0;
            if (!isVaultName(e.name))
                (removed ? removedBytes : leftBytes) += e.bytes;
            gone(e, removed);
            break;
        }
        case WalkEntry::Kind::folderEnd:
            gone(e, ::unlinkat(e.at, e.name, AT_REMOVEDIR) == 0);
            break;
        default: // unreadable, a cycle, a broken listing: contents unknown, it stays
            break;
        }
        return WalkStep::next;
    }

private:
    // The info file of an entry goes only when the entry is fully gone, and
    // only the one listed at the start: a later one belongs to a later move.
    void gone(const WalkEntry& e, bool removed)
    {
        if (!removed || e.level != 1)
            return;
        const QByteArray record = QByteArray(e.name) + ".trashinfo";
        if (records_.contains(record))
            ::unlink((info_ + record).constData());
    }

    const QSet<QByteArray>& entries_;
    const QSet<QByteArray>& records_;
    QByteArray info_;
    const std::atomic<bool>* stop_;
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
    // file reserved by a later move is never taken for a listed entry's.
    const QSet<QByteArray> entries = namesIn(files);
    const bool withInfo = Platform::current().trashLayout == Platform::TrashLayout::Freedesktop;
    const QSet<QByteArray> records = withInfo ? namesIn(info) : QSet<QByteArray>();

    TrashEmptier emptier(entries, records, info + '/', stop);
    walkTree(files.toStdString(), emptier);
    EmptiedTrash figures;
    figures.beforeGB = double(emptier.removedBytes + emptier.leftBytes) / GiB;
    figures.leftGB = double(emptier.leftBytes) / GiB;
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
