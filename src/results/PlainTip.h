#pragma once

#include <QString>

namespace nookly {

// A tooltip text that shows exactly as written: Qt reads a tooltip that looks
// like markup as rich text, so a folder named "<b>x</b>" would show bold. The
// text goes in escaped, inside a paragraph that keeps its spaces.
inline QString plainTip(const QString& text)
{
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace nookly
