// Long flat listings, whose status requests are shared out in chunks of names:
// every entry must still be counted exactly once, and a cancel inside a chunk
// must leave a unit whole or empty.
#include "core/MeasureTest.h"

#include <QSet>

namespace nookly {

using namespace measure_test;

namespace {

constexpr int kWide = 3000; // several chunks, past the first window of names

QString at(const TempTree& t, const char* relative) { return t.path(QString::fromUtf8(relative)); }

// One wide unit with subfolders and a published file among its names, and a
// wide folder deeper inside it.
void makeWideUnit(const TempTree& t, qint64 bigFile)
{
    for (int i = 0; i < kWide; ++i)
        t.file(QString("a/b/wide/f%1").arg(i), 1);
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 5; ++j)
            t.file(QString("a/b/wide/d%1/e%2/f").arg(i).arg(j), 1);
    for (int i = 0; i < 1500; ++i)
        t.file(QString("a/b/wide/d3/e1/deep/g%1").arg(i), 1);
    if (bigFile > 0)
        allocate(at(t, "a/b/wide/zz-big"), bigFile);
}

// Files in the tree below `relative`, as the scan counts them.
qint64 filesUnder(const TempTree& t, const char* relative)
{
    qint64 files = 0;
    const QByteArray top = QFile::encodeName(at(t, relative));
    static thread_local qint64* count;
    count = &files;
    ::nftw(
        top.constData(),
        [](const char*, const struct stat* st, int, FTW*) {
            *count += !S_ISDIR(st->st_mode);
            return 0;
        },
        32, FTW_PHYS);
    return files;
}

} // namespace

TEST(WideFolders, EveryEntryIsCountedOnceHoweverItsNamesAreShared)
{
    TempTree t;
    makeWideUnit(t, kPublished);
    for (int i = 0; i < 2000; ++i) // a wide folder of the first levels too
        t.file(QString("top/f%1").arg(i), 1);
    const qint64 unit = under(at(t, "a/b/wide"));
    const qint64 firstLevels = under(at(t, "top")) - allocated(at(t, "top"));
    const qint64 files = filesUnder(t, "a/b/wide") + filesUnder(t, "top");

    for (int run = 0; run < 8; ++run) {
        ScanState state;
        const RawScan r = measure(t.root(), {}, {}, state);
        EXPECT_EQ(r.total, unit + firstLevels) << run;
        EXPECT_EQ(r.sizes.value(at(t, "a/b/wide")), unit) << run;
        EXPECT_EQ(r.sizes.value(at(t, "a/b/wide/zz-big")), kPublished) << run;
        EXPECT_EQ(QSet<QString>(r.sizes.keyBegin(), r.sizes.keyEnd()),
                  (QSet<QString>{t.root(), at(t, "a"), at(t, "a/b"), at(t, "a/b/wide"), at(t, "a/b/wide/zz-big")}))
            << run;
        const auto snap = state.snapshot();
        EXPECT_EQ(snap.files, files) << run;
        EXPECT_EQ(snap.done, snap.units) << run;
    }
}

TEST(WideFolders, ACancelInsideAChunkLeavesTheUnitWholeOrEmpty)
{
    TempTree t;
    makeWideUnit(t, 0);
    const qint64 whole = under(at(t, "a/b/wide"));
    const qint64 files = filesUnder(t, "a/b/wide");
    int cut = 0;
    for (int round = 0; round < 3; ++round)
        for (int delayUs : {0, 200, 500, 1000, 2000, 4000, 8000, 16000}) {
            ScanState state;
            const RawScan r = measureCancelledAfter(t.root(), delayUs, state);
            EXPECT_TRUE(r.total == 0 || r.total == whole) << delayUs << ": " << r.total << " of " << whole;
            EXPECT_LE(state.snapshot().files, files) << delayUs;
            EXPECT_EQ(state.snapshot().done, 1) << delayUs;
            cut += r.total == 0;
        }
    EXPECT_GT(cut, 0) << "no run was cancelled inside the unit";
}

} // namespace nookly
