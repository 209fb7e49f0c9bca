#pragma once

#include <QRegularExpression>
#include <QString>

namespace nookly {

// Compiles one of the program's path patterns. They are written in ICU syntax;
// PCRE2 with Unicode properties and any Unicode line end reads them alike (ICU's
// \d is any decimal digit; its "$" also matches before a line end closing the text).
// Letter case counts unless `ignoreCase`. A compiled pattern is shared read-only:
// QRegularExpression may match from many threads at once.
QRegularExpression compilePattern(const QString& pattern, bool ignoreCase = false);

// Whether `pattern` is found anywhere in `path`.
inline bool patternFound(const QRegularExpression& pattern, const QString& path)
{
    return pattern.match(path).hasMatch();
}

} // namespace nookly
