#include "core/system/Paths.h"

#include "core/classify/Pattern.h"
#include "platform/Platform.h"

namespace nookly {

const QString& homeFolder()
{
    return Platform::current().home;
}

QString userName()
{
    return lastComponent(homeFolder());
}

QString lastComponent(const QString& path)
{
    if (path.isEmpty())
        return path;
    qsizetype end = path.size();
    while (end > 0 && path[end - 1] == u'/')
        --end;
    if (end == 0)
        return QStringLiteral("/");
    const qsizetype slash = path.lastIndexOf(u'/', end - 1);
    return path.mid(slash + 1, end - slash - 1);
}

QString parentPath(const QString& path)
{
    qsizetype end = path.size();
    while (end > 0 && path[end - 1] == u'/')
        --end;
    if (end == 0)
        return path.isEmpty() ? QString() : QStringLiteral("/");
    const qsizetype slash = path.lastIndexOf(u'/', end - 1);
    if (slash < 0)
        return QString();
    qsizetype cut = slash;
    while (cut > 0 && path[cut - 1] == u'/')
        --cut;
    return cut == 0 ? QStringLiteral("/") : path.left(cut);
}


} // namespace nookly
