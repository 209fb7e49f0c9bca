#pragma once

#include <QString>

namespace nookly {

// The two name forms of the rule table that need more than the path's last
// components. Only the rules name paths this way.

// The project a path belongs to: the first folder in an account folder (or the
// folder below a "zivvor" folder there), else the path's last component.
QString projectName(const QString& path);

// An application bundle's name: the last component without ".app".
QString appBundleName(const QString& path);

} // namespace nookly
