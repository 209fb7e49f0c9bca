#pragma once

#include <QString>

namespace nookly {

// Whether the path is a folder (or a link to one) that is itself named Vault or
// holds an entry named Vault, in any letter case, somewhere below it on the same
// volume, without entering application bundles. Runs a file search and blocks
// until it ends. When the search cannot run, or does not end by itself, the
// answer is yes: a folder that may hold a Vault is never moved. A Vault inside
// a folder the search may not read is not seen.
bool containsVault(const QString& path);

// The same with another search program (tests give one that cannot start).
bool containsVault(const QString& path, const QString& findProgram);

} // namespace nookly
