#pragma once

#include <QStringList>

namespace nookly {

// The accounts of this computer: the folders in the accounts folder ("/Users",
// "/home") that are accounts, in code-point order (upper case before lower case).
// When that folder cannot be listed, the user's own account alone if its folder
// is there, else none.
QStringList listUsers();

} // namespace nookly
