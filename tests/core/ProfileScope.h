#pragma once

#include "platform/Platform.h"

namespace nookly {

// Runs one test with a chosen path profile; the Linux profile comes back after it.
class ProfileScope {
public:
    explicit ProfileScope(const Platform& profile) { Platform::setCurrent(profile); }
    ~ProfileScope() { Platform::setCurrent(Platform::linuxProfile()); }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;
};

// The design's own account layout: "/Users", the user "me".
inline Platform macAt(const QString& home = QStringLiteral("/Users/me"))
{
    return Platform::macProfile(home);
}

// The Linux layout with a fixed user, whatever the machine's own $HOME is: the
// accounts folder is the one that holds `home`.
inline Platform linuxAt(const QString& home = QStringLiteral("/home/me"))
{
    Platform p = Platform::linuxProfile();
    p.home = home;
    p.accounts = Platform::accountsFolderOf(home);
    return p;
}

} // namespace nookly
