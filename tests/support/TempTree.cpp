#include "TempTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

namespace {

// Tests lock folders away; open every folder again so the tree can be removed.
void unlockFolders(const QByteArray& dir)
{
    ::chmod(dir.constData(), 0755);
    DIR* d = ::opendir(dir.constData());
    if (!d)
        return;
    while (dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        if (name == "." || name == "..")
            continue;
        const QByteArray child = dir + '/' + name;
        struct stat st {};
        if (::lstat(child.constData(), &st) == 0 && S_ISDIR(st.st_mode))
            unlockFolders(child);
    }
    ::closedir(d);
}

} // namespace

TempTree::TempTree(const QString& under)
{
    QByteArray tmpl = QFile::encodeName(under.isEmpty() ? QDir::tempPath() : under) + "/nookly-test-XXXXXX";
    if (!::mkdtemp(tmpl.data()))
        throw std::runtime_error("mkdtemp failed");
    // Readable by others, so that a test may hand the tree to an unprivileged child.
    ::chmod(tmpl.constData(), 0755);
    root_ = QFile::decodeName(tmpl);
}

TempTree::~TempTree()
{
    unlockFolders(QFile::encodeName(root_));
    QDir(root_).removeRecursively();
}

QString TempTree::path(const QString& relative) const
{
    return relative.isEmpty() ? root_ : root_ + u'/' + relative;
}

QString TempTree::dir(const QString& relative) const
{
    const QString p = path(relative);
    QDir().mkpath(p);
    return p;
}

QString TempTree::file(const QString& relative, qint64 bytes) const
{
    const QString p = path(relative);
    QDir().mkpath(QFileInfo(p).path());
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot create test file");
    QByteArray chunk(64 * 1024, 'x');
    for (qint64 left = bytes; left > 0; left -= chunk.size())
        f.write(chunk.constData(), std::min<qint64>(left, chunk.size()));
    f.close();
    return p;
}

qint64 TempTree::allocated(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return qint64(st.st_blocks) * 512;
}

} // namespace nookly
