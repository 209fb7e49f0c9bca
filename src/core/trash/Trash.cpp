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

// Whether a walk of files/ leaves a top-level entry alone: one that was not
// there when the work began (none are, without a list).
bool notListed(const WalkEntry& e, const QSet<QByteArray>* listed)
{
    return listed && e.level == 1 && !listed->contains(QByteArray(e.name));
}

// Adds up what is not a folder, leaving Vaults out.
class TrashSize final : public WalkVisitor {
public:
    explicit TrashSize(const QSet<QByteArray>* listed = nullptr) : listed_(listed) {}
    qint64 bytes = 0;
    WalkStep visit(const WalkEntry& e) override
    {
        if (e.level == 0)
            return WalkStep::next;
        if (notListed(e, listed_))
            return e.kind == WalkEntry::Kind::folder ? WalkStep::skip : WalkStep::next;
        if (isVaultName(e.name))
            return e.kind == WalkEntry::Kind::folder ? WalkStep::skip : WalkStep::next;
        if (e.kind == WalkEntry::Kind::other)
            bytes += e.bytes;
        return WalkStep::next;
    }

private:
    const QSet<QByteArray>* listed_;
};

double sizeOf(const QByteArray& files, const QSet<QByteArray>* listed)
{
    TrashSize size(listed);
    walkTree(files.toStdString(), size);
    return double(size.bytes) / GiB;
}

// Removes everything it is shown below the listed entries, relative to the
// folder that holds it: files as they are listed, folders once everything in
// them has been tried. A folder goes only while it is empty, so whatever stayed
// inside (a Vault, anything that failed) keeps it and the way to it in place.
class TrashEmptier final : public WalkVisitor {
public:
    TrashEmptier(const QSet<QByteArray>& entries, const QSet<QByteArray>& records, QByteArray infoFolder)
        : entries_(entries), records_(records), info_(std::move(infoFolder))
    {
    }

    WalkStep visit(const WalkEntry& e) override
    {
        if (e.level == 0 || e.at < 0)
            return WalkStep::next;
        if (notListed(e, &entries_))
            return e.kind == WalkEntry::Kind::folder ? WalkStep::skip : WalkStep::next;
        switch (e.kind) {
        case WalkEntry::Kind::folder:
            return isVaultName(e.name) ? WalkStep::skip : WalkStep::next;
        case WalkEntry::Kind::other:
            gone(e, ::unlinkat(e.at, e.name, 0) == 0);
            break;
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
};

} // namespace

double trashGB()
{
    return sizeOf(filesFolder(), nullptr);
}

EmptiedTrash emptyTrash()
{
    const QByteArray files = filesFolder();
    const QByteArray info = trashRoot() + "/info";
    // files/ is listed before info/: a move writes its info file before its
    // entry, so every entry listed has its info file listed too, while an info
    // file reserved by a later move is never taken for a listed entry's.
    const QSet<QByteArray> entries = namesIn(files);
    const bool withInfo = Platform::current().trashLayout == Platform::TrashLayout::Freedesktop;
    const QSet<QByteArray> records = withInfo ? namesIn(info) : QSet<QByteArray>();

    EmptiedTrash figures;
    figures.beforeGB = sizeOf(files, &entries);
    TrashEmptier emptier(entries, records, info + '/');
    walkTree(files.toStdString(), emptier);
    figures.leftGB = sizeOf(files, &entries);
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
