#include "core/trash/Trash.h"

#include "core/scan/TreeWalk.h"
#include "core/system/Paths.h"
#include "core/system/VaultNames.h"
#include "platform/Platform.h"

#include <QFile>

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

// Removes everything it is shown, relative to the folder that holds it: files as
// they are listed, folders once everything in them has been tried. A folder goes
// only while it is empty, so whatever stayed inside (a Vault, anything that
// failed) keeps it and the way to it in place.
class TrashEmptier final : public WalkVisitor {
public:
    TrashEmptier(QByteArray infoFolder, bool withInfo) : info_(std::move(infoFolder)), withInfo_(withInfo) {}

    WalkStep visit(const WalkEntry& e) override
    {
        if (e.level == 0 || e.at < 0)
            return WalkStep::next;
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
    // The info file of an entry goes only when the entry is fully gone.
    void gone(const WalkEntry& e, bool removed)
    {
        if (removed && e.level == 1 && withInfo_)
            ::unlink((info_ + e.name + ".trashinfo").constData());
    }

    QByteArray info_;
    bool withInfo_;
};

} // namespace

double trashGB()
{
    TrashSize size;
    walkTree(filesFolder().toStdString(), size);
    return double(size.bytes) / GiB;
}

void emptyTrash()
{
    const bool withInfo = Platform::current().trashLayout == Platform::TrashLayout::Freedesktop;
    TrashEmptier emptier(trashRoot() + "/info/", withInfo);
    walkTree(filesFolder().toStdString(), emptier);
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
