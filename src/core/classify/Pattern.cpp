#include "core/classify/Pattern.h"

namespace nookly {

QRegularExpression compilePattern(const QString& pattern, bool ignoreCase)
{
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (ignoreCase)
        options |= QRegularExpression::CaseInsensitiveOption;
    // "(*ANY)": "$" then also matches before a closing CR, CR LF, VT, FF, NEL, LS or PS
    // as in ICU, not only before a LF, so a name ending in such a character is judged alike.
    QRegularExpression re(QStringLiteral("(*ANY)") + pattern, options);
    // Compile now, not on the first match, so that a broken pattern shows at start-up
    // and the first classification does not pay for it.
    re.optimize();
    Q_ASSERT_X(re.isValid(), "compilePattern", qPrintable(re.errorString()));
    return re;
}

} // namespace nookly
