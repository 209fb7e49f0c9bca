#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace nookly {

// The user's home folder (no trailing "/"), from the current platform profile.
const QString& homeFolder();
// The account name: the last component of homeFolder().
QString userName();
// Bytes of one "GB" wherever bytes turn into gigabytes or back.
inline constexpr double GiB = 1073741824.0;

// Path-text rules, no file-system access: trailing "/" ignored, "/" stays "/".
QString lastComponent(const QString& path);
QString parentPath(const QString& path);
// Whether `path` lies strictly below `folder`: "/a/b/c" is below "/a/b", while
// "/a/b" itself and "/a/bc" are not.
bool strictlyBelow(const QString& path, const QString& folder);

// The same rules over a path's own bytes, for the code below text (the walks,
// the Trash), where a name need not be UTF-8.
std::string_view lastComponentBytes(std::string_view path);
std::string_view parentPathBytes(std::string_view path);
// `name` inside `folder`, with one "/" between them ("/" stays "/").
std::string childPathBytes(std::string_view folder, std::string_view name);
// Whether a component of `path` is empty, "." or "..", which the kernel resolves
// through whatever precedes it, a link included. A leading "/" is no component.
bool hasDotOrEmptyComponentBytes(std::string_view path);
// The same rule over a path's text, for paths that come from a file.
bool hasDotOrEmptyComponent(QStringView path);
// Whether a path holds a NUL. Such a path names nothing: every system call
// would stop at the NUL and act on the path before it (another entry, perhaps a
// protected folder), so it is refused, never cut there.
bool holdsNul(QStringView path);
bool holdsNulBytes(std::string_view path);

} // namespace nookly
