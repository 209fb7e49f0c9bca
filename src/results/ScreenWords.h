#pragma once

#include "platform/Platform.h"

#include <QString>

namespace nookly {

// The results screens' texts that name the operating system: the design's
// words under the macOS profile (the design's own examples), the system's own
// on Linux.
inline bool designWords()
{
    return Platform::current().trashLayout == Platform::TrashLayout::Flat;
}

// The root level's crumb, and the Back button's tip at the first level.
inline QString rootCrumb()
{
    return designWords() ? QStringLiteral("Your Mac") : QStringLiteral("This computer");
}

// The drawer's tile that shows a node in the file manager.
inline QString showInFolder()
{
    return designWords() ? QStringLiteral("Show in Finder") : QStringLiteral("Show in Folder");
}

} // namespace nookly
