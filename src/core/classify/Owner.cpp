/*
 * Finds the account owning a path by comparing the path's components with those of the profile's
 * accounts folder.
 */
#include "core/classify/Owner.h"

#include "platform/Platform.h"

#include <QStringList>

namespace nookly {

std::optional<QString> accountOf(const QString& path)
{
    const Platform& profile = Platform::current();
    const QStringList pieces = path.split(u'/', Qt::SkipEmptyParts);
    const QStringList accounts = profile.accounts.split(u'/', Qt::SkipEmptyParts);
    // A path no longer than the accounts folder has no account component.
    if (pieces.size() <= accounts.size())
        return std::nullopt;
    for (qsizetype i = 0; i < accounts.size(); ++i)
        if (pieces[i] != accounts[i])
            return std::nullopt;
    const QString& name = pieces[accounts.size()];
    if (profile.sharedFolders.contains(name))
        return std::nullopt;
    return name;
}

QString ownerOf(const QString& path)
{
    return accountOf(path).value_or(QStringLiteral("shared"));
}

} // namespace nookly
