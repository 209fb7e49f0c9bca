#pragma once

#include <QString>

namespace nookly {

// A tooltip text that the desktop shows exactly as written: Qt takes a tip
// that looks like markup for rich text, so such a tip (an account or file
// name with "<" in it) is escaped and wrapped.
QString plainTip(const QString& text);

} // namespace nookly
