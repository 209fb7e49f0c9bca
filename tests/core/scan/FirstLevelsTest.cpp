/*
 * Checks that `listFirstLevels` reports what a single thread listing depth-first would find, in
 * the same order, however many threads share the work. `listByHand` builds the reference lists
 * from `listFolder` and `lstat`, and the test compares them against runs with 1, 3 and 64 threads
 * over one tree. That tree mixes many small folders, skipped folders at depths 1 and 2, and a
 * 1000-name folder. It also checks the wide folder's own file bytes and the file count that
 * `ScanState` keeps.
 */
#include "core/scan/FirstLevels.h"
#include "core/system/Folders.h"

#include "support/TempTree.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

namespace {

// The three lists `listByHand` fills, each in the order the walk meets its paths.
struct Expected {
    std::vector<std::string> folders, units, blocked;
};

// What one thread listing depth-first, in the listing's own order, finds.
void listByHand(const std::string& dir, int depth, const PathSet& skip, Expected& out)
{
    out.folders.push_back(dir);
    const auto names = listFolder(QByteArray::fromStdString(dir));
    // An unreadable folder still appears among the folders, is also blocked, and has no children
    // visited.
    if (!names) {
        out.blocked.push_back(dir);
        return;
    }
    for (const QByteArray& name : *names) {
        const std::string child = dir + "/" + name.toStdString();
        struct stat st;
        // `lstat` rather than `stat`, so a link to a folder is neither followed nor listed.
        if (::lstat(child.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            continue;
        // Depths 0 and 1 recurse, so folders down to depth 2 are listed; a folder found at depth 3
        // becomes a unit and is not entered.
        if (skip.count(child))
            out.blocked.push_back(child);
        else if (depth < 2)
            listByHand(child, depth + 1, skip, out);
        else
            out.units.push_back(child);
    }
}

} // namespace

TEST(FirstLevels, ListedInParallelInTheOrderOneThreadWouldFindThem)
{
    TempTree t;
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 6; ++j) {
            t.file(QString("d%1/e%2/u/f").arg(i).arg(j), 1);
            t.file(QString("d%1/e%2/v/f").arg(i).arg(j), 1);
            t.file(QString("d%1/f%2").arg(i).arg(j), 1);
        }
    // Every 50th name adds a subfolder `s0`, `s50` … `s950`, twenty in all, two of which are
    // skipped.
    for (int i = 0; i < 1000; ++i) { // a wide folder, its names read in chunks
        t.file(QString("wide/f%1").arg(i), 1);
        if (i % 50 == 0)
            t.dir(QString("wide/s%1/u").arg(i));
    }
    const std::string root = t.root().toStdString();
    const PathSet skip = {root + "/d3", root + "/d5/e2", root + "/wide/s100", root + "/wide/s900"};
    Expected expected;
    listByHand(root, 0, skip, expected);

    for (int threads : {1, 3, 64}) {
        const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ScanState state;
        const FirstLevels first = listFirstLevels(root, fd, skip, state, threads);
        ::close(fd);
        std::vector<std::string> folders, units;
        for (const auto& f : first.folders)
            folders.push_back(f.path);
        for (const auto& u : first.units)
            units.push_back(u.path);
        EXPECT_EQ(folders, expected.folders) << threads;
        EXPECT_EQ(units, expected.units) << threads;
        EXPECT_EQ(first.blocked, expected.blocked) << threads;
        // The wide folder's own figure is its 1000 files of equal size; its subfolders add nothing
        // to it.
        EXPECT_EQ(first.own.at(root + "/wide"), 1000 * TempTree::allocated(t.path("wide/f0"))) << threads;
        // 1000 wide files plus 12 × 6 files `dN/fM` at depth 2, less d3's six; files inside units
        // are not walked here, so they add nothing.
        EXPECT_EQ(state.snapshot().files, 1000 + 12 * 6 - 6) << threads; // d3's files are skipped with it
    }
}

} // namespace nookly
