#include "core/items/ContainsVault.h"

#include "core/scan/TreeWalk.h"
#include "core/system/Paths.h"
#include "core/system/VaultNames.h"

#include <QFile>

namespace nookly {

namespace {

// Stops at the first entry named Vault, or at the first sign that the walk
// cannot see the whole tree it was asked about, being told to stop included.
class VaultFinder : public WalkVisitor {
public:
    explicit VaultFinder(const std::atomic<bool>* stop) : stop_(stop) {}
    bool found = false;
    WalkStep visit(const WalkEntry& entry) override
    {
        const bool cannotFinish = (stop_ && stop_->load(std::memory_order_relaxed))
                                  || entry.kind == WalkEntry::Kind::error
                                  || (entry.level == 0 && entry.kind == WalkEntry::Kind::unreadable);
        found = cannotFinish || (entry.level > 0 && isVaultName(entry.name));
        return found ? WalkStep::stop : WalkStep::next;
    }

private:
    const std::atomic<bool>* stop_;
};

} // namespace

bool containsVault(const QByteArray& path, const std::atomic<bool>* stop)
{
    // Such a path names nothing to search, and a walk would search the path
    // before the NUL instead.
    if (holdsNulBytes(std::string_view(path.constData(), std::size_t(path.size()))))
        return true;
    if (isVaultName(lastComponentBytes(std::string_view(path.constData(), std::size_t(path.size())))))
        return true;
    VaultFinder finder(stop);
    walkTree(path.toStdString(), finder);
    return finder.found;
}

bool containsVault(const QString& path, const std::atomic<bool>* stop)
{
    return containsVault(QFile::encodeName(path), stop);
}

} // namespace nookly
