#pragma once

#include "core/scan/TreeWalk.h"
#include "core/system/VaultNames.h"

namespace nookly {

// Adds up what is not a folder, leaving Vaults out, and files bound onto their
// place from outside the Trash: they are no part of it, and never go.
class TrashSize final : public WalkVisitor {
public:
    qint64 bytes = 0;
    WalkStep visit(const WalkEntry& e) override
    {
        if (e.level == 0)
            return WalkStep::next;
        if (isVaultName(e.name))
            return e.kind == WalkEntry::Kind::folder ? WalkStep::skip : WalkStep::next;
        if (e.kind == WalkEntry::Kind::other && !e.otherMount)
            bytes += e.bytes;
        return WalkStep::next;
    }
};

} // namespace nookly
