/*
 * Gives two name forms for the rule table: a project name cut out by a per-profile pattern, and an
 * application bundle name.
 */
#include "core/classify/NameForms.h"

#include "core/classify/Pattern.h"
#include "core/classify/PerProfile.h"
#include "core/system/Paths.h"

namespace nookly {

namespace {

PerProfile<QRegularExpression> projectPattern([](const Platform& p) {
    return compilePattern(Platform::rx(p.accounts) + QStringLiteral("/[^/]+/(zivvor/)?[^/]+"));
});

} // namespace

QString projectName(const QString& path)
{
    const QRegularExpressionMatch m = projectPattern.get().match(path);
    // Example with accounts /Users: /Users/ann/zivvor/site/a.js gives site.
    return lastComponent(m.hasMatch() ? m.captured(0) : path);
}

QString appBundleName(const QString& path)
{
    return lastComponent(path).remove(QStringLiteral(".app"));
}

} // namespace nookly
