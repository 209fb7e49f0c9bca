/*
 * Tests how walkTree hands work to other walks. A visitor can take a whole folder through share,
 * to be walked later with walkOpenFolder, or a chunk of a long listing through shareNames, to be
 * read later with walkNames. Each test runs a walk, then replays every taken piece as a separate
 * walk. It adds the replay counts to the owner's and compares the result with a walk that shares
 * nothing. No path may be counted by both walks. Budgets set how much is taken, and the Sharer
 * records its offers to show that a refused folder is not offered again.
 */
#include "core/scan/TreeWalk.h"
#include "core/system/Folders.h"

#include "support/TempTree.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace nookly {

namespace {

// Counts every reported entry by path, and wants to share while it has budget.
class CountingVisitor : public WalkVisitor {
public:
    explicit CountingVisitor(int budget) : budget_(budget) {}

    // folderEnd events are skipped, so a folder's end adds no second count to its path.
    WalkStep visit(const WalkEntry& e) override
    {
        if (e.kind != WalkEntry::Kind::folderEnd)
            ++seen[e.path];
        return WalkStep::next;
    }
    // With NameTaker, a budget below the number of chunks is expected to bound exactly how many
    // are taken, so offers must stop once this turns false.
    bool wantsToShare() override { return budget_ > 0; }

    std::map<std::string, int> seen;

protected:
    // Protected so each subclass lowers it for every piece it accepts.
    int budget_;
};

// Shares what `accept` allows while it has budget.
class Sharer final : public CountingVisitor {
public:
    Sharer(int budget, bool (*accept)(const std::string&)) : CountingVisitor(budget), accept_(accept) {}

    // Every offer is recorded first, including refused ones, for the test that no folder is
    // offered twice.
    bool share(const WalkEntry& e) override
    {
        offered.push_back(e.path);
        if (!accept_(e.path))
            return false;
        // What is offered can be opened by `at` and `name` as the folder listed.
        const int fd = openListedFolderAt(e.at, e.name, e.dev, e.ino);
        EXPECT_GE(fd, 0) << e.path;
        if (fd < 0)
            return false;
        // Only an accepted share uses up budget.
        --budget_;
        taken.push_back({fd, e.path});
        return true;
    }

    std::vector<std::string> offered;
    std::vector<std::pair<int, std::string>> taken;

private:
    // Null in wholeWalk and in the replay walks, where a budget of 0 is relied on to keep share
    // from being called.
    bool (*accept_)(const std::string&);
};

// The baseline: budget 0 shares nothing, so every entry is counted in this one walk.
std::map<std::string, int> wholeWalk(const std::string& root)
{
    Sharer all(0, nullptr);
    walkTree(root, all);
    return all.seen;
}

// Takes every chunk of names offered, up to a budget, with a descriptor of its own.
class NameTaker final : public CountingVisitor {
public:
    explicit NameTaker(int budget) : CountingVisitor(budget) {}

    // The dup and the copied names keep the chunk readable after walkTree has returned, when the
    // test replays it.
    bool shareNames(const NameChunk& c) override
    {
        --budget_;
        taken.push_back({::dup(c.folder), c.path, std::string(c.names)});
        return true;
    }

    struct Taken {
        int fd;
        std::string path;
        std::string names;
    };
    std::vector<Taken> taken;
};

} // namespace

TEST(TreeWalk, NamesOfALongListingAreReadElsewhereExactlyOnce)
{
    TempTree t;
    for (int i = 0; i < 5000; ++i) // more than one window of names
        t.file(QString("wide/f%1").arg(i), 1);
    for (int i = 0; i < 30; ++i)
        t.file(QString("wide/d%1/inner/f").arg(i));
    t.file("other/f");
    const std::string root = t.root().toStdString();
    const auto expected = wholeWalk(root);

    // Budgets of 1 and 4 take fewer chunks than are offered; 1000 takes all of them.
    for (int budget : {1, 4, 1000}) {
        NameTaker owner(budget);
        walkTree(root, owner);
        if (budget < 10)
            ASSERT_EQ(owner.taken.size(), std::size_t(budget));
        else
            ASSERT_GT(owner.taken.size(), 10u) << "both windows are offered";
        std::map<std::string, int> seen = owner.seen;
        for (const auto& c : owner.taken) {
            // Only the folder with 5030 entries has a listing long enough to be split into chunks.
            EXPECT_EQ(c.path, root + "/wide");
            NameTaker elsewhere(0);
            walkNames(c.fd, c.path, c.names, elsewhere);
            // The folder itself is its own walk's to report.
            EXPECT_EQ(elsewhere.seen.count(c.path), 0u);
            for (const auto& [p, n] : elsewhere.seen) {
                // A name read in a chunk must not also have been read by the owning walk.
                EXPECT_EQ(owner.seen.count(p), 0u) << "read in both walks: " << p;
                seen[p] += n;
            }
        }
        // Adding each chunk's counts to the owner's must give back the baseline exactly, for every
        // budget.
        EXPECT_EQ(seen, expected) << budget;
    }
}

TEST(TreeWalk, SharedFoldersAreWalkedElsewhereAndEverythingElseHere)
{
    TempTree t;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            t.file(QString("a/d%1/e%2/f").arg(i).arg(j));
    for (int i = 0; i < 300; ++i) // offers come while this long listing is read too
        t.file(QString("b/wide/f%1").arg(i));
    t.file("b/wide/sub/f");
    t.file("keep/inner/f");
    t.file("c/keep/f");
    const std::string root = t.root().toStdString();
    const auto expected = wholeWalk(root);

    struct Case {
        const char* what;
        int budget;
        bool (*accept)(const std::string&);
    };
    const Case cases[] = {
        {"all", 1000, [](const std::string&) { return true; }},
        {"none named keep", 1000, [](const std::string& p) { return p.find("/keep") == std::string::npos; }},
        {"three", 3, [](const std::string&) { return true; }},
        {"nothing", 1000, [](const std::string&) { return false; }},
    };
    // The accept rules cover taking everything, skipping any path containing "/keep", a budget of
    // three, and refusing everything.
    for (const Case& c : cases) {
        Sharer owner(c.budget, c.accept);
        walkTree(root, owner);
        std::map<std::string, int> seen = owner.seen;
        for (const auto& [fd, path] : owner.taken) {
            // Unlike a chunk of names, a shared folder is counted by the walk that opens it, so
            // the owner must not have counted even its path.
            EXPECT_EQ(owner.seen.count(path), 0u) << c.what << ": shared and still walked: " << path;
            Sharer elsewhere(0, nullptr);
            // The descriptor taken in share is walked here as a separate walk, and its counts are
            // added to the owner's.
            walkOpenFolder(fd, path, elsewhere);
            for (const auto& [p, n] : elsewhere.seen)
                seen[p] += n;
        }
        EXPECT_EQ(seen, expected) << c.what;
        // A refused folder is not offered twice.
        std::map<std::string, int> offers;
        // Any path appearing twice among the offers fails the check.
        for (const auto& p : owner.offered)
            EXPECT_EQ(++offers[p], 1) << c.what << ": " << p;
    }
}

} // namespace nookly
