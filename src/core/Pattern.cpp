#include "core/Pattern.h"

QRegularExpression compilePattern(const QString& pattern, bool ignoreCase)
{
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (ignoreCase)
        options |= QRegularExpression::CaseInsensitiveOption;
    QRegularExpression re(pattern, options);
    // Compile now, not on the first match, so that a broken pattern shows at start-up
    // and the first classification does not pay for it.
    re.optimize();
    Q_ASSERT_X(re.isValid(), "compilePattern", qPrintable(re.errorString()));
    return re;
}
