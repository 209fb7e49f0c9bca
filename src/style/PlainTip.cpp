/*
 * Escapes tooltip text that Qt would read as markup, and returns any other text unchanged.
 */
#include "style/PlainTip.h"

#include <QTextDocument>

namespace nookly {

QString plainTip(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    // white-space:pre keeps the escaped text's spaces and line breaks as written.
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace nookly
