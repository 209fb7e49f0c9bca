/*
 * Measures one work unit's folder tree through `walkTree`, with `UnitWalk` as the visitor. The
 * walk keeps a stack of open folders with running byte sums, and each closed folder adds its sum
 * to its parent or, at the outermost level, becomes the total. Folders and entries above
 * `publishAbove` within depth limits are recorded as published, and skipped or failing paths as
 * blocked. Progress goes to `state` in batches of `flushEvery` entries; `finish` flushes the
 * remainder and must run after the walk.
 */
#include "core/MeasureUnit.h"

#include "core/MeasureLimits.h"
#include "core/TreeWalk.h"

#include <QString>

#include <string_view>

using namespace measure_limits;

namespace {

std::string_view nameOf(const std::string& path)
{
    // With no '/', `rfind` gives npos and npos + 1 wraps to 0, so the whole path is the name.
    return std::string_view(path).substr(path.rfind('/') + 1);
}

class UnitWalk final : public WalkVisitor {
public:
    UnitWalk(const PathSet& skip, ScanState& state) : skip_(skip), state_(state) {}

    WalkStep visit(const WalkEntry& e) override;
    UnitResult finish()
    {
        state_.add(pending_, count_);
        return std::move(result_);
    }

private:
    struct Open {
        int level;
        qint64 bytes;
    };

    void close(const WalkEntry& e, bool publishable)
    {
        // The innermost folder closes, and its bytes go to its parent or, with no parent left,
        // become the unit's total.
        const Open done = open_.back();
        open_.pop_back();
        if (!open_.empty())
            open_.back().bytes += done.bytes;
        else
            result_.total = done.bytes;
        // Only folders closed normally are published, when above the threshold and no deeper than
        // the limit counted from the unit's depth.
        if (publishable && done.bytes > publishAbove && unitDepth + e.level <= deepestPublishedFolder)
            result_.published[e.path] = done.bytes;
    }

    const PathSet& skip_;
    ScanState& state_;
    std::vector<Open> open_;
    qint64 pending_ = 0;
    qint64 count_ = 0;
    UnitResult result_;
};

WalkStep UnitWalk::visit(const WalkEntry& e)
{
    using Kind = WalkEntry::Kind;
    switch (e.kind) {
    case Kind::folder:
        // The user's Vault is never entered and counts nowhere.
        if (nameOf(e.path) == "Vault")
            return WalkStep::skip;
        // The empty check and the level cap avoid a set lookup for most folders.
        if (!skip_.empty() && e.level <= deepestSkipLevel && skip_.count(e.path)) {
            result_.blocked.push_back(e.path);
            return WalkStep::skip;
        }
        // A folder's own bytes start its running sum.
        open_.push_back({e.level, e.bytes});
        if (e.level <= deepestCurrentLevel)
            state_.at(QString::fromUtf8(e.path.data(), qsizetype(e.path.size())));
        break;
    case Kind::unreadable:
        if (e.level <= deepestBlockedLevel)
            result_.blocked.push_back(e.path);
        // An unreadable entry at the open folder's level closes that folder with what it gathered,
        // unpublished.
        if (!open_.empty() && open_.back().level == e.level)
            close(e, false);
        break;
    case Kind::folderEnd:
        // The end of a folder that was never opened here (skipped) changes nothing.
        if (open_.empty() || open_.back().level != e.level)
            return WalkStep::next;
        close(e, true);
        break;
    case Kind::cycle:
        break;
    case Kind::error:
        if (e.level <= deepestBlockedLevel)
            result_.blocked.push_back(e.path);
        break;
    case Kind::other:
        // Entries outside any open folder count straight to the total.
        if (open_.empty())
            result_.total += e.bytes;
        else
            open_.back().bytes += e.bytes;
        if (e.bytes > publishAbove && unitDepth + e.level <= deepestPublishedEntry)
            result_.published[e.path] = e.bytes;
        pending_ += e.bytes;
        // Every `flushEvery` entries the batch goes to the state and both counters restart at 0.
        if (++count_ == flushEvery) {
            state_.add(pending_, count_);
            pending_ = count_ = 0;
        }
        break;
    }
    // Checked only between batches, so the state's lock is not taken per entry.
    if (count_ == 0 && state_.cancelled())
        return WalkStep::stop;
    return WalkStep::next;
}

} // namespace

UnitResult measureUnit(const std::string& unit, const PathSet& skip, ScanState& state)
{
    // `finish` runs after the walk, so the last partial batch also reaches the state.
    UnitWalk walk(skip, state);
    walkTree(unit, walk);
    return walk.finish();
}
