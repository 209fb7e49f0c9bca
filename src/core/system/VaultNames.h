#pragma once

#include <QString>

#include <string_view>

namespace nookly {

// The Vault is the user's private folder: nothing in it is ever measured into
// the result, shown or moved. Every test of the name lives here, and each says
// whether letter case counts:
// - Any letter case wherever something could be lost or shown: moving to a
//   Trash, emptying it, the administrator move, the paths of a result. A volume
//   may match names without regard to case, so "vault" may be the Vault itself,
//   and keeping too much is the safe mistake. (containsVault's walk matches
//   the same way.)
// - Exactly "Vault" where the scanner decides whether to enter a folder: the
//   system makes the user's Vault under that exact name; folders spelled
//   otherwise are measured, so their bytes still count in their parents, and
//   then left out of the result by hasVault.

// A name spelled Vault in any letter case.
bool isVaultName(std::string_view name);

// The user's own Vault folder's exact name.
inline bool isTheVault(std::string_view name)
{
    return name == "Vault";
}

// Whether any whole component of the path is "Vault" in any letter case.
bool hasVault(const QString& path);

} // namespace nookly
