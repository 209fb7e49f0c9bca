/*
 * Works on path text only, over QString or raw bytes. homeFolder is the exception: it reads the
 * platform profile. Trailing slashes are dropped before the last "/" is searched for, so "a/b/" is
 * handled as "a/b". One template applies the dot and empty-name rule to both kinds of text.
 */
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
    // For example, "/a/b//" trims to an end of 4, the last "/" before that is at 2, and the result
    // is "b". A path such as "///" trims to nothing and gives "/".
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
    // Slashes before the last name are trimmed as well, so "/a//b" gives "/a" and "/b" cuts to
    // nothing and gives "/". A path with no slash, such as "b", gives an empty result.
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
    // Stops at one character, so "/" stays "/".
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    return path;
}

// One rule over either kind of text: a path's own bytes or its UTF-16 text.
template <typename Char>
bool dotOrEmptyComponent(std::basic_string_view<Char> path)
{
    constexpr Char slash = '/', dot = '.';
    if (!path.empty() && path.front() == slash)
        path.remove_prefix(1);
    for (;;) {
        const std::size_t at = path.find(slash);
        const std::basic_string_view<Char> part = path.substr(0, at);
        // A part of one or two characters made only of dots is "." or "..", while "..." is an
        // ordinary name. An empty part comes from "//", a trailing "/" or an empty path.
        if (part.empty() || (part.size() <= 2 && part.find_first_not_of(dot) == part.npos))
            return true;
        if (at == part.npos)
            return false;
        path.remove_prefix(at + 1);
    }
}

} // namespace

bool hasDotOrEmptyComponentBytes(std::string_view path)
{
    return dotOrEmptyComponent(path);
}

bool hasDotOrEmptyComponent(QStringView path)
{
    return dotOrEmptyComponent(std::u16string_view(path.utf16(), std::size_t(path.size())));
}

bool holdsNul(QStringView path)
{
    return path.contains(QChar(u'\0'));
}

bool holdsNulBytes(std::string_view path)
{
    return path.find('\0') != std::string_view::npos;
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
    // For example, "/a/b" gives "/a", "/a" gives "/" because a slash at 0 keeps the root, and "a"
    // gives an empty view.
    return slash == 0 ? path.substr(0, 1) : withoutTrailingSlashes(path.substr(0, slash));
}

std::string childPathBytes(std::string_view folder, std::string_view name)
{
    std::string child;
    child.reserve(folder.size() + 1 + name.size());
    child.append(folder);
    // Only the root already ends in "/", so only the root gets no separator added.
    if (folder != "/")
        child += '/';
    child.append(name);
    return child;
}

} // namespace nookly
