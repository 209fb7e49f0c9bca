#include "core/system/Paths.h"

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

bool strictlyBelow(const QString& path, const QString& folder)
{
    return path.size() > folder.size() && path.startsWith(folder) && path[folder.size()] == u'/';
}

namespace {

std::string_view withoutTrailingSlashes(std::string_view path)
{
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    return path;
}

} // namespace

bool hasDotOrEmptyComponentBytes(std::string_view path)
{
    if (path.starts_with('/'))
        path.remove_prefix(1);
    for (;;) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (part.empty() || part == "." || part == "..")
            return true;
        if (slash == std::string_view::npos)
            return false;
        path.remove_prefix(slash + 1);
    }
}

std::string_view lastComponentBytes(std::string_view path)
{
    path = withoutTrailingSlashes(path);
    if (path == "/")
        return path;
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view parentPathBytes(std::string_view path)
{
    path = withoutTrailingSlashes(path);
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return {};
    return slash == 0 ? path.substr(0, 1) : withoutTrailingSlashes(path.substr(0, slash));
}

std::string childPathBytes(std::string_view folder, std::string_view name)
{
    std::string child;
    child.reserve(folder.size() + 1 + name.size());
    child.append(folder);
    if (folder != "/")
        child += '/';
    child.append(name);
    return child;
}

} // namespace nookly
