#include "TempTree.h"

#include "core/scan/TreeWalk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

namespace {

// Removes what the walk shows, relative to the folder that holds it: names of
// any bytes (tests make some that are no text) at any depth. A folder a test
// locked away is opened again for its owner before the walk enters it, so what
// it holds can be listed and removed; a folder goes once it is empty.
class Remover final : public WalkVisitor {
public:
    WalkStep visit(const WalkEntry& e) override
    {
        if (e.at == -1) // out of reach (AT_FDCWD, also below 0, holds the tree itself)
            return WalkStep::next;
        switch (e.kind) {
        case WalkEntry::Kind::folder:
            if (e.otherMount)
                return WalkStep::skip;
            if ((e.mode & S_IRWXU) != S_IRWXU)
                ::fchmodat(e.at, e.name, (e.mode & 07777) | S_IRWXU, 0);
            break;
        case WalkEntry::Kind::folderEnd:
            ::unlinkat(e.at, e.name, AT_REMOVEDIR);
            break;
        case WalkEntry::Kind::other:
            if (!e.otherMount)
                ::unlinkat(e.at, e.name, 0);
            break;
        default:
            break;
        }
        return WalkStep::next;
    }
};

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
    Remover remover;
    walkTree(QFile::encodeName(root_).toStdString(), remover);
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
