#include "core/trash/InfoFileMoves.h"

#include "core/system/EntryStatus.h"

#include <cerrno>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace nookly {

bool renameNoReplace(int fromAt, const QByteArray& from, int toAt, const QByteArray& to)
{
    return ::renameat2(fromAt, from.constData(), toAt, to.constData(), RENAME_NOREPLACE) == 0;
}

Followed follow(int info, int runInfo, const QByteArray& record)
{
    // A second name in the run, then the first one removed: a rename into
    // another folder would wait on every other thread's, as the kernel takes
    // those one at a time for a whole file system. Renamed where the file
    // system gives no second name, or not to this user (another account's
    // info file, which the user may still move).
    const char* name = record.constData();
    if (::linkat(info, name, runInfo, name, 0) == 0) {
        if (::unlinkat(info, name, 0) == 0 || errno == ENOENT)
            return Followed::yes;
        ::unlinkat(runInfo, name, 0);
        return Followed::cannot;
    }
    if (errno != ENOENT && renameNoReplace(info, record, runInfo, record))
        return Followed::yes;
    return errno == ENOENT ? Followed::none : Followed::cannot;
}

void dropFirstName(int info, int runInfo, const QByteArray& record)
{
    EntryStatus first;
    EntryStatus second;
    if (readStatusAt(info, record.constData(), first) && readStatusAt(runInfo, record.constData(), second)
        && first.dev == second.dev && first.ino == second.ino)
        ::unlinkat(info, record.constData(), 0);
}

} // namespace nookly
