#include "core/trash/Trash.h"

#include "core/scan/TreeWalk.h"
#include "core/system/Folders.h"
#include "core/system/Paths.h"
#include "core/trash/EmptyingRun.h"
#include "core/trash/TrashPlaces.h"
#include "core/trash/TrashSize.h"
#include "platform/Platform.h"

#include <QFile>

#include <unistd.h>

namespace nookly {

double trashGB()
{
    const TrashPlaces places = openTrashPlaces();
    if (!places.valid())
        return 0;
    TrashSize size;
    walkOpenFolder(::dup(places.files), places.filesPath.toStdString(), size);
    // What an emptying that broke off left in its runs is still on the disk
    // until the next emptying removes it. The flat layout's walk has met it.
    if (places.flat)
        return double(size.bytes) / GiB;
    const int emptying = openEmptyingFolder(places.trash, false);
    if (emptying < 0)
        return double(size.bytes) / GiB;
    for (const QByteArray& name : runsIn(emptying)) {
        const int run = openFolderAt(emptying, name.constData());
        const int files = run < 0 ? -1 : openFolderAt(run, "files");
        if (files >= 0)
            walkOpenFolder(files, QFile::encodeName(Platform::current().userTrash).toStdString() + '/'
                                      + emptyingFolderName + '/' + name.toStdString() + "/files",
                           size);
        if (run >= 0)
            ::close(run);
    }
    ::close(emptying);
    return double(size.bytes) / GiB;
}

TrashMove moveToTrash(const QByteArray& path)
{
    return moveIntoTrash(QFile::encodeName(Platform::current().userTrash), path);
}

TrashMove moveToTrash(const QString& path)
{
    return moveToTrash(QFile::encodeName(path));
}

} // namespace nookly
