#include "core/trash/Trash.h"

#include "core/system/Paths.h"
#include "platform/Platform.h"

#include <QFile>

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

qint64 allocatedBelow(const QByteArray& folder)
{
    const auto names = listFolder(folder);
    if (!names)
        return 0;
    qint64 bytes = 0;
    for (const QByteArray& name : *names) {
        if (isVaultName(name))
            continue;
        const QByteArray child = folder + '/' + name;
        struct stat st {};
        if (::lstat(child.constData(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            bytes += allocatedBelow(child);
        else
            bytes += qint64(st.st_blocks) * 512;
    }
    return bytes;
}

struct Removal {
    bool gone = false;        // nothing is left at the path
    bool vaultStayed = false; // a Vault folder stays at or below the path
};

Removal remove(const QByteArray& path, const QByteArray& name)
{
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        return {};
    if (!S_ISDIR(st.st_mode))
        return {::unlink(path.constData()) == 0, false};
    if (isVaultName(name))
        return {false, true};
    const auto names = listFolder(path);
    if (!names)
        return {}; // contents unknown: it might hold a Vault
    bool vault = false;
    for (const QByteArray& child : *names)
        vault |= remove(path + '/' + child, child).vaultStayed;
    if (vault)
        return {false, true};
    // Not recursive: whatever failed to go keeps the folder in place.
    return {::rmdir(path.constData()) == 0, false};
}

} // namespace

double trashGB()
{
    return double(allocatedBelow(filesFolder())) / GiB;
}

void emptyTrash()
{
    const QByteArray files = filesFolder();
    const auto names = listFolder(files);
    if (!names)
        return;
    const bool withInfo = Platform::current().trashLayout == Platform::TrashLayout::Freedesktop;
    const QByteArray info = trashRoot() + "/info/";
    for (const QByteArray& name : *names) {
        if (remove(files + '/' + name, name).gone && withInfo)
            ::unlink((info + name + ".trashinfo").constData());
    }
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
