#pragma once

#include <QString>

namespace nookly {

// The user's home folder (no trailing "/"), from the current platform profile.
const QString& HOME();
// The account name: the last component of HOME().
QString ME();
// Bytes of one "GB" wherever bytes turn into gigabytes or back.
inline constexpr double GiB = 1073741824.0;

// Path-text rules, no file-system access: trailing "/" ignored, "/" stays "/".
QString base(const QString& path);
QString parent(const QString& path);

// Whether any whole component of the path is "Vault" in any letter case.
bool hasVault(const QString& path);

} // namespace nookly
