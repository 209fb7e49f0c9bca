#pragma once

#include <QString>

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

} // namespace nookly
