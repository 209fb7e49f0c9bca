/*
 * Resolves paths with realpath, which allocates its result with malloc; the text is copied into a
 * QByteArray and then freed.
 */
#include "core/system/RealPaths.h"

#include <cerrno>
#include <cstdlib>

namespace nookly {

QByteArray realPath(const QByteArray& path)
{
    char* real = ::realpath(path.constData(), nullptr);
    if (!real)
        return {};
    QByteArray resolved(real);
    std::free(real);
    return resolved;
}

QByteArray resolvedFolderOf(const QByteArray& path)
{
    const qsizetype cut = path.lastIndexOf('/');
    if (cut < 0) {
        errno = EINVAL;
        return {};
    }
    const QByteArray folder = realPath(cut == 0 ? QByteArray("/") : path.left(cut));
    if (folder.isEmpty())
        return {};
    // A root folder is dropped before joining, so "/x" stays "/x" rather than becoming "//x".
    return (folder == "/" ? QByteArray() : folder) + path.mid(cut);
}

} // namespace nookly
