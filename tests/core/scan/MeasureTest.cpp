/*
 * Checks what `scan` and `measure` report for built trees: which entries are published (by size
 * and by depth), how totals add up, skip lists and vault folders, path stripping, links, names
 * that are not UTF-8, JSON round trips and cancelling. Depth 0 is the measured root. Folders down
 * to depth 2 are the first levels, whose totals count only the files in them. Each folder at depth
 * 3 is a unit, whose total also counts its folders' own entries. Most cases compare against
 * `under` and `allocated` of the same files, so results do not hang on the file system's block
 * sizes.
 */
#include "core/MeasureTest.h"

#include "core/scan/RawScan.h"

#include <QSet>

#include <algorithm>

namespace nookly {

using namespace measure_test;

namespace {

// Path of an entry relative to the tree as the scan names it.
QString at(const TempTree& t, const char* relative) { return t.path(QString::fromUtf8(relative)); }

} // namespace

// Each pair of entries is built so that one lands exactly on `kPublished` and the other one step
// below it.
TEST(Measure, PublishesEntriesFromOneHundredFiftyMiBOnly)
{
    TempTree t;
    // `kPublished - step` is the nearest size below the threshold that `allocate` can reach here.
    const qint64 step = allocationStep(t);
    // Files at the first levels and inside a unit.
    allocate(at(t, "top.bin"), kPublished);
    // `top.bin` and `under.bin` lie at depth 1, so they are listed by the first levels.
    allocate(at(t, "under.bin"), kPublished - step);
    allocate(at(t, "a/b/u/file.bin"), kPublished);
    allocate(at(t, "a/b/v/file.bin"), kPublished - step);
    // Unit folders whose totals (own entry included) land on either side.
    for (auto [unit, bytes] : {std::pair{"a/b/w", kPublished}, std::pair{"a/b/x", kPublished - step}}) {
        const QString dir = t.dir(QString::fromUtf8(unit));
        allocate(dir + "/part", bytes - allocated(dir));
    }
    // First-level folders: their totals are their files only.
    for (auto [dir, bytes] : {std::pair{"c/d", kPublished}, std::pair{"c/e", kPublished - step}}) {
        // The bytes are split into two whole multiples of step: for 9 steps, `one` gets 4 and
        // `two` gets 5. Neither half alone reaches the threshold.
        allocate(t.path(QString::fromUtf8(dir)) + "/one", bytes / 2 / step * step);
        allocate(t.path(QString::fromUtf8(dir)) + "/two", bytes - bytes / 2 / step * step);
    }

    const RawScan r = scan(t.root());
    struct Case {
        const char* path;
        qint64 bytes; // 0: not published
    };
    // `c` adds both of its folders' files, `kPublished` plus `kPublished - step`, with no own
    // entries. `c/d/one` is only half of `c/d`.
    const Case cases[] = {
        {"top.bin", kPublished},        {"under.bin", 0},
        {"a/b/u/file.bin", kPublished}, {"a/b/v/file.bin", 0},
        {"a/b/w", kPublished},          {"a/b/x", 0},
        {"c/d", kPublished},            {"c/e", 0},
        {"c", 2 * kPublished - step},   {"c/d/one", 0},
        {"a/b/u", under(at(t, "a/b/u"))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(r.sizes.value(at(t, c.path), 0), c.bytes) << c.path;
    }
    // The root's published size is the whole total.
    EXPECT_EQ(r.sizes.value(t.root()), r.total);
    EXPECT_TRUE(r.blocked.isEmpty());
}

// Units at or above `kFound` enter the found list with their totals; the one a step below does
// not. Both units still count as listed and done.
TEST(Measure, ReportsUnitsFromSixtyFourMiBAsFound)
{
    TempTree t;
    const qint64 step = allocationStep(t);
    for (auto [unit, bytes] : {std::pair{"a/b/big", kFound}, std::pair{"a/b/small", kFound - step}}) {
        const QString dir = t.dir(QString::fromUtf8(unit));
        allocate(dir + "/data", bytes - allocated(dir));
    }
    ScanState state;
    measure(t.root(), {}, {}, state);
    const auto found = state.foundList();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].first, at(t, "a/b/big"));
    EXPECT_EQ(found[0].second, kFound);
    const auto snap = state.snapshot();
    EXPECT_EQ(snap.units, 2);
    EXPECT_EQ(snap.done, 2);
}

// Files are published down to depth 12 and folders down to depth 10. Deeper entries still count in
// the totals above them.
TEST(Measure, DepthLimitsOfPublishing)
{
    TempTree t;
    // Depths: a=1, b=2, c=3 (unit), ... k=11, l=12.
    const QString d10 = t.dir("a/b/c/d/e/f/g/h/i/j");
    const QString d11 = d10 + "/k";
    allocate(d11 + "/file12", kPublished);
    allocate(d11 + "/l/file13", kPublished);

    const RawScan r = scan(t.root());
    EXPECT_EQ(r.sizes.value(d11 + "/file12"), kPublished);
    EXPECT_FALSE(r.sizes.contains(d11 + "/l/file13"));
    EXPECT_FALSE(r.sizes.contains(d11 + "/l")) << "depth 12 folder";
    EXPECT_FALSE(r.sizes.contains(d11)) << "depth 11 folder";
    EXPECT_EQ(r.sizes.value(d10), under(d10));
    // Unpublished entries still count in every total above them.
    EXPECT_EQ(r.total, under(at(t, "a/b/c")));
}

// A skip entry takes effect down to depth 7. Deeper entries are ignored, and their folders are
// counted as usual.
TEST(Measure, SkipIsHonouredDownToDepthSeven)
{
    struct Case {
        const char* folder;
        bool blocked;
    };
    const Case cases[] = {
        {"a/s", true},               // depth 2, first levels
        {"a/b/c/d/e/f/s", true},     // depth 7, level 4 of a unit
        {"a/b/c/d/e/f/g/s", false},  // depth 8
        {"a/b/c/d/e/f/g/h/s", false} // depth 9
    };
    for (const auto& c : cases) {
        TempTree t;
        const QString skipped = at(t, c.folder);
        allocate(skipped + "/data", 1 << 20);
        allocate(at(t, "a/b/c/keep"), 1 << 20);
        const RawScan r = scan(t.root(), {skipped});
        // This figure covers only a/b/c. A skipped first-level folder's data is absent from both
        // sides, so only a skip inside the unit subtracts bytes.
        const qint64 everything = under(at(t, "a/b/c"));
        if (c.blocked) {
            EXPECT_EQ(r.blocked, QStringList{skipped}) << c.folder;
            const bool inUnit = QString(c.folder).startsWith("a/b/c/");
            const qint64 skippedBytes = inUnit ? under(skipped) : 0;
            EXPECT_EQ(r.total, everything - skippedBytes) << c.folder;
        } else {
            EXPECT_TRUE(r.blocked.isEmpty()) << c.folder;
            EXPECT_EQ(r.total, everything) << c.folder;
        }
    }
}

TEST(Measure, VaultFoldersAreLeftOut)
{
    TempTree t;
    allocate(at(t, "Vault/secret"), kPublished);       // first levels: never entered
    allocate(at(t, "a/b/c/Vault/secret"), kPublished); // inside a unit
    allocate(at(t, "a/b/c/vault/notes"), kPublished);  // measured, never listed
    allocate(at(t, "a/VAULT/x/y/notes"), kPublished);  // a unit below a vault
    const QString skippedInVault = t.dir("a/b/c/vault/skipped");

    // The skip list names a folder inside the measured `vault`. It drops out of the unit's total
    // (below), yet `blocked` stays empty.
    const RawScan r = scan(t.root(), {skippedInVault});
    for (auto it = r.sizes.cbegin(); it != r.sizes.cend(); ++it)
        EXPECT_FALSE(it.key().contains("vault", Qt::CaseInsensitive)) << it.key().toStdString();
    EXPECT_TRUE(r.blocked.isEmpty());
    // Within the unit, `Vault` is left out whole and `vault` loses only the skipped folder.
    // `a/VAULT/x` is still measured as a unit at depth 3.
    const qint64 unitC = under(at(t, "a/b/c")) - under(at(t, "a/b/c/Vault")) - under(skippedInVault);
    EXPECT_EQ(r.sizes.value(at(t, "a/b/c")), unitC);
    EXPECT_EQ(r.total, unitC + under(at(t, "a/VAULT/x")));
}

TEST(Measure, StripEqualToRootMakesPathsRelativeToSlash)
{
    TempTree t;
    allocate(at(t, "a/b/c/big"), kPublished);
    t.dir("a/skip");
    // Passing the root itself as the prefix to strip makes every reported path, blocked ones
    // included, start at "/".
    const RawScan r = scan(t.root(), {t.path("a/skip")}, t.root());
    EXPECT_EQ(r.blocked, QStringList{"/a/skip"});
    EXPECT_EQ(r.root, "/");
    EXPECT_EQ(r.sizes.value("/"), r.total);
    EXPECT_EQ(r.sizes.value("/a/b/c/big"), kPublished);
    EXPECT_TRUE(r.sizes.contains("/a/b/c"));
    EXPECT_TRUE(r.sizes.contains("/a/b"));
    EXPECT_TRUE(r.sizes.contains("/a"));
    for (auto it = r.sizes.cbegin(); it != r.sizes.cend(); ++it)
        EXPECT_FALSE(it.key().startsWith(t.root())) << it.key().toStdString();
}

// The root total is first-level files plus every unit's total, whatever order the units finish in.
// The check repeats over five runs.
TEST(Measure, RootTotalIsFirstLevelFilesPlusUnitsInAnyOrder)
{
    TempTree t;
    qint64 expected = 0;
    // Uneven units so that they finish in varying order; files at every first level.
    for (int i = 0; i < 3; ++i) {
        const QString one = QString("d%1").arg(i);
        allocate(t.path(one + ".bin"), (i + 1) * 8192);
        for (int j = 0; j < 4; ++j) {
            const QString two = one + QString("/e%1").arg(j);
            allocate(t.path(two + ".bin"), 4096);
            for (int k = 0; k < 3; ++k) {
                const QString unit = two + QString("/u%1").arg(k);
                // Units get `(i*7 + j*5 + k*3) % 11 * 5` files: i=0, j=0, k=1 gives 15, and k=0
                // gives none. Every fourth file is empty, since `4096 * (f % 4)` is 0.
                for (int f = 0; f < (i * 7 + j * 5 + k * 3) % 11 * 5; ++f)
                    allocate(t.path(unit + QString("/s%1/f%2").arg(f % 3).arg(f)), 4096 * (f % 4));
                // Creates the unit folder even when the formula gave it no files, so all 3 × 4 × 3
                // = 36 units exist.
                t.dir(unit);
            }
        }
    }
    for (int i = 0; i < 3; ++i) {
        const QString one = t.path(QString("d%1").arg(i));
        expected += allocated(one + ".bin");
        for (int j = 0; j < 4; ++j) {
            const QString two = one + QString("/e%1").arg(j);
            expected += allocated(two + ".bin");
            for (int k = 0; k < 3; ++k)
                expected += under(two + QString("/u%1").arg(k));
        }
    }
    for (int run = 0; run < 5; ++run) {
        ScanState state;
        const RawScan r = measure(t.root(), {}, {}, state);
        EXPECT_EQ(r.total, expected);
        EXPECT_EQ(r.sizes.value(t.root()), expected);
        const auto snap = state.snapshot();
        EXPECT_EQ(snap.units, 36);
        EXPECT_EQ(snap.done, 36);
        // The bytes counter leaves out the own entries of each unit and its `s` folders, which the
        // totals include.
        EXPECT_EQ(snap.bytes, expected - [&] {
            qint64 folders = 0; // units count their folders' own entries in totals, not in bytes
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 4; ++j)
                    for (int k = 0; k < 3; ++k) {
                        const QString unit = t.path(QString("d%1/e%2/u%3").arg(i).arg(j).arg(k));
                        folders += allocated(unit);
                        for (int s = 0; s < 3; ++s)
                            folders += allocated(unit + QString("/s%1").arg(s));
                    }
            return folders;
        }());
    }
}

TEST(Measure, CancelBeforeUnitsLeavesOnlyFirstLevelFiles)
{
    TempTree t;
    allocate(at(t, "top"), 8192);
    allocate(at(t, "a/b/file"), 4096);
    allocate(at(t, "a/b/c/deep"), kPublished);
    allocate(at(t, "a/b/d/deep"), kPublished);
    ScanState state;
    // Cancelled before measuring starts. Both units are still listed and marked done, but neither
    // is walked.
    state.cancel();
    const RawScan r = measure(t.root(), {}, {}, state);
    // Only files listed by the first levels remain: `top` at depth 1 and `a/b/file` in the depth-2
    // folder.
    EXPECT_EQ(r.total, allocated(at(t, "top")) + allocated(at(t, "a/b/file")));
    EXPECT_FALSE(r.sizes.contains(at(t, "a/b/c/deep")));
    const auto snap = state.snapshot();
    EXPECT_EQ(snap.units, 2);
    EXPECT_EQ(snap.done, 2);
    EXPECT_TRUE(state.foundList().empty());
}

TEST(Measure, CountsEveryHardLinkAndNeverFollowsLinks)
{
    TempTree t;
    allocate(at(t, "a/b/c/data"), kPublished);
    t.dir("a/b/d");
    ASSERT_EQ(::link(QFile::encodeName(at(t, "a/b/c/data")).constData(),
                     QFile::encodeName(at(t, "a/b/d/again")).constData()),
              0);
    // Folder link inside a unit, and a file link among the first levels.
    ASSERT_TRUE(QFile::link(at(t, "a/b/c"), at(t, "a/b/d/link")));
    ASSERT_TRUE(QFile::link(at(t, "a/b/c/data"), at(t, "top-link")));
    const RawScan r = scan(t.root());
    // The second hard link is published at the full file size, so each name of the file counts its
    // blocks.
    EXPECT_EQ(r.sizes.value(at(t, "a/b/d/again")), kPublished);
    // Each link counts only its own entry, which `under(a/b/d)` and `allocated(top-link)` already
    // hold.
    EXPECT_EQ(r.total, under(at(t, "a/b/c")) + under(at(t, "a/b/d")) + allocated(at(t, "top-link")));
    // Two hard-link counts stay below three times the file; following either symbolic link would
    // pass this bound.
    EXPECT_LT(r.total, 3 * kPublished);
}

TEST(Measure, NamesThatAreNotUtf8CountButAreNeverPublished)
{
    TempTree t;
    const QByteArray root = QFile::encodeName(t.root());
    const QByteArray bad = "\xff\xfe-name";
    ASSERT_EQ(::mkdir(root + "/a", 0755), 0);
    ASSERT_EQ(::mkdir(root + "/a/b", 0755), 0);
    // The bad name sits at depth 3, so it is a unit whose own path is not UTF-8.
    ASSERT_EQ(::mkdir(root + "/a/b/" + bad, 0755), 0); // a unit with a bad name
    auto big = [](const QByteArray& path) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::fallocate(fd, 0, 0, kPublished), 0);
        ::close(fd);
    };
    big(root + "/" + bad);              // first levels
    big(root + "/a/b/" + bad + "/big"); // inside the unit
    allocate(at(t, "a/b/fine/big"), kPublished);

    const RawScan r = scan(t.root());
    auto lstatBytes = [](const QByteArray& path) {
        struct stat st {};
        ::lstat(path.constData(), &st);
        return qint64(st.st_blocks) * 512;
    };
    const qint64 unit = lstatBytes(root + "/a/b/" + bad) + lstatBytes(root + "/a/b/" + bad + "/big");
    const qint64 fine = under(at(t, "a/b/fine"));
    EXPECT_EQ(r.total, lstatBytes(root + "/" + bad) + unit + fine);
    // Neither entry with the bad name, nor anything below it, is a key. Their bytes still reach
    // `a/b` and the total.
    EXPECT_EQ(r.sizes.size(), 5) << "the root, a, a/b, a/b/fine and its file";
    EXPECT_EQ(r.sizes.value(at(t, "a/b")), unit + fine);
    for (auto it = r.sizes.cbegin(); it != r.sizes.cend(); ++it)
        EXPECT_FALSE(it.key().contains(QChar::ReplacementCharacter)) << it.key().toStdString();
    EXPECT_EQ(r.sizes.value(at(t, "a/b/fine/big")), kPublished);
    // Reading back the JSON gives an equal scan, so leaving out the bad names loses nothing that
    // was published.
    const auto back = rawScanFromJson(toJson(r));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, r);
}

// A saved scan is read back whole: odd names, a hard link counted twice, files
// listed far below folders that are not, at the first levels and in units.
TEST(Measure, JsonRoundTripOfAMeasuredScan)
{
    TempTree t;
    allocate(at(t, "with space/\"quoted\"/b\\s/Åsa/big"), kPublished);
    allocate(at(t, "top"), kPublished);
    allocate(at(t, "with space/near"), kPublished);
    // deep is depth 1 and 10 is depth 11, so the file is at depth 12 and published; its folder is
    // not.
    allocate(at(t, "deep/1/2/3/4/5/6/7/8/9/10/file"), kPublished); // depth 12: its folders are not listed
    t.dir("with space/skip me");
    t.dir("again/x/y");
    // The second name lies in unit again/x/y and is published at full size, although `top` is
    // counted too.
    ASSERT_EQ(::link(QFile::encodeName(at(t, "top")).constData(), QFile::encodeName(at(t, "again/x/y/top")).constData()),
              0);
    const RawScan r = scan(t.root(), {at(t, "with space/skip me")}, {});
    EXPECT_EQ(r.blocked, QStringList{at(t, "with space/skip me")});
    EXPECT_TRUE(r.sizes.contains(at(t, "deep/1/2/3/4/5/6/7/8/9/10/file")));
    EXPECT_FALSE(r.sizes.contains(at(t, "deep/1/2/3/4/5/6/7/8/9/10")));
    EXPECT_EQ(r.sizes.value(at(t, "again/x/y/top")), kPublished);
    QString error;
    const auto back = rawScanFromJson(toJson(r), &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(*back, r);
    EXPECT_EQ(back->sizes.value(at(t, "with space/\"quoted\"/b\\s/Åsa/big")), kPublished);
}

// A single unit has its walk shared among threads. Ten runs must publish the same folders with the
// same sizes.
TEST(Measure, OneLargeUnitShowsTheSameResultHoweverItsWalkIsShared)
{
    // One unit, so the other threads help with its folders; two files that only
    // together pass the threshold, so exactly their common folders are published.
    TempTree t;
    const qint64 step = allocationStep(t);
    // The smallest multiple of step above half the threshold. Each file stays below `kPublished`,
    // but the two together reach it.
    const qint64 half = (kPublished / 2 / step + 1) * step;
    allocate(at(t, "a/b/c/d/e/f/g/h/one"), half);
    allocate(at(t, "a/b/c/d/e/x/y/two"), half);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            allocate(t.path(QString("a/b/c/d/w%1/v%2/leaf").arg(i).arg(j)), step);
    // Only these folders hold both files; e/f, x and the w/v leaves stay below the threshold.
    const QStringList common = {at(t, "a/b/c"), at(t, "a/b/c/d"), at(t, "a/b/c/d/e")};

    for (int run = 0; run < 10; ++run) {
        const RawScan r = scan(t.root());
        QStringList folders;
        for (auto it = r.sizes.cbegin(); it != r.sizes.cend(); ++it)
            if (it.key().startsWith(at(t, "a/b/c"))) {
                folders.append(it.key());
                // A published folder's size is its whole subtree, own entries included, whichever
                // threads walked its parts.
                EXPECT_EQ(it.value(), under(it.key())) << it.key().toStdString();
            }
        folders.sort();
        EXPECT_EQ(folders, common);
        EXPECT_EQ(r.total, under(at(t, "a/b/c")));
        // b is a first-level folder whose only content is the unit, so its size equals the total.
        EXPECT_EQ(r.sizes.value(at(t, "a/b")), r.total);
    }
}

TEST(Measure, CancelWhileUnitsRunEndsEveryUnit)
{
    // Cancelled at varying moments: the call still returns, every unit counts as
    // done and nothing is counted twice.
    TempTree t;
    for (int u = 0; u < 3; ++u)
        for (int d = 0; d < 40; ++d)
            for (int f = 0; f < 25; ++f)
                t.file(QString("a/b/u%1/d%2/e/f%3").arg(u).arg(d).arg(f));
    const qint64 full = scan(t.root()).total;
    // Cancels after delays in microseconds, so that runs cut the walk at different stages.
    for (int delayUs : {0, 50, 200, 1000, 3000, 10000}) {
        ScanState state;
        const RawScan r = measureCancelledAfter(t.root(), delayUs, state);
        const auto snap = state.snapshot();
        EXPECT_EQ(snap.units, 3) << delayUs;
        EXPECT_EQ(snap.done, 3) << delayUs;
        EXPECT_LE(r.total, full) << delayUs;
        // With at most 3 × 40 × 25 files counted and a total no larger than a full scan, no file
        // was counted twice.
        EXPECT_LE(snap.files, 3 * 40 * 25) << delayUs;
    }
}

TEST(Measure, ACancelledUnitRecordsItsWholeTotalOrNothing)
{
    // One unit, so its folders are shared out to the idle threads. A unit cut short
    // by the cancel never closes its own folder: it records nothing rather than
    // the part that some of its walks had counted.
    TempTree t;
    for (int d = 0; d < 12; ++d)
        for (int e = 0; e < 12; ++e)
            for (int f = 0; f < 12; ++f)
                t.file(QString("a/b/c/d%1/e%2/f%3").arg(d).arg(e).arg(f), 1);
    const qint64 whole = under(at(t, "a/b/c"));
    int cut = 0;
    for (int round = 0; round < 4; ++round)
        for (int delayUs : {0, 100, 300, 1000, 2000, 4000, 8000}) {
            ScanState state;
            const RawScan r = measureCancelledAfter(t.root(), delayUs, state);
            // a and b hold no files, so the total is the unit alone. It is either all of it or 0.
            EXPECT_TRUE(r.total == 0 || r.total == whole) << delayUs << ": " << r.total << " of " << whole;
            cut += r.total == 0;
        }
    // At least one of the 28 runs must have cut into the unit; otherwise the check above tested
    // nothing.
    EXPECT_GT(cut, 0) << "no run was cancelled inside the unit";
}

} // namespace nookly
