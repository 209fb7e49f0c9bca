#pragma once

#include "platform/Platform.h"

#include <QString>

namespace nookly {

// The guard's and the move's texts that name the operating system: the design's
// words under the macOS profile, the system's own on Linux.
// TODO(rebase): use the profile's words once they exist.
inline bool macWords() { return Platform::current().trashLayout == Platform::TrashLayout::Flat; }

inline QString partOfSystemOrApp()
{
    return macWords() ? QStringLiteral("Part of macOS or an app") : QStringLiteral("Part of the system or an app");
}
inline QString systemNeedsThis()
{
    return macWords() ? QStringLiteral("macOS needs this") : QStringLiteral("The system needs this");
}
inline QString systemWouldNotMove()
{
    return macWords() ? QStringLiteral("macOS wouldn't move it.") : QStringLiteral("The system wouldn't move it.");
}

// The first breadcrumb: the whole computer.
inline QString thisComputer() { return macWords() ? QStringLiteral("Your Mac") : QStringLiteral("This computer"); }

} // namespace nookly
