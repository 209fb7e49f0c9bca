#include "core/system/Users.h"

#include "core/system/Folders.h"
#include "core/system/Paths.h"
#include "platform/Platform.h"

#include <QFile>

#include <algorithm>
#include <vector>

#include <sys/stat.h>

namespace nookly {

namespace {

// A folder, or a link to one.
bool isFolder(const QByteArray& path)
{
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

QStringList listUsers()
{
    const Platform& profile = Platform::current();
    const QByteArray accounts = QFile::encodeName(profile.accounts);

    // Names as bytes: their byte order is code-point order, which QString's UTF-16
    // comparison is not beyond the Basic Multilingual Plane.
    const QByteArrayList names = listFolder(accounts).value_or(QByteArrayList{QFile::encodeName(userName())});

    std::vector<QByteArray> kept;
    for (const QByteArray& name : names) {
        if (name.isEmpty() || name.startsWith('.') || profile.notAccounts.contains(QFile::decodeName(name)))
            continue;
        if (isFolder(accounts + '/' + name))
            kept.push_back(name);
    }
    std::sort(kept.begin(), kept.end());

    QStringList users;
    users.reserve(qsizetype(kept.size()));
    for (const QByteArray& name : kept)
        users.append(QFile::decodeName(name));
    return users;
}

} // namespace nookly
