#include "core/system/VaultNames.h"

#include "core/classify/Pattern.h"

namespace nookly {

bool isVaultName(std::string_view name)
{
    constexpr std::string_view vault = "vault";
    if (name.size() != vault.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if ((name[i] | 0x20) != vault[i])
            return false;
    return true;
}

bool hasVault(const QString& path)
{
    // The rules' pattern form, so that a last component ending in a line end is
    // judged as the rules judge it.
    static const QRegularExpression vault = compilePattern(QStringLiteral("(^|/)Vault(/|$)"), true);
    return vault.match(path).hasMatch();
}

} // namespace nookly
