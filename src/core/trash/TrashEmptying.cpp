#include "core/trash/Trash.h"

#include "core/scan/TreeWalk.h"
#include "core/system/EntryStatus.h"
#include "core/system/Folders.h"
#include "core/system/Paths.h"
#include "core/system/VaultNames.h"
#include "core/trash/EmptyingRun.h"
#include "core/trash/FolderEmptier.h"
#include "core/trash/InfoFileMoves.h"
#include "core/trash/OpenedFolder.h"
#include "core/trash/TrashFolder.h"
#include "core/trash/TrashPlaces.h"
#include "core/trash/TrashSize.h"
#include "platform/Platform.h"

#include <QSet>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

namespace {

const QByteArray recordSuffix = QByteArrayLiteral(".trashinfo");

// Threads that take the entries of one emptying.
constexpr std::size_t kEmptyingThreads = 4;

struct Listed {
    QByteArray name;
    EntryStatus status;
    bool otherMount = false;
};

// The entries of the folder open as `fd`, each with its status as listed: what
// tells it, later, from an entry that came under its name since. `complete`
// tells whether the listing was read to its end.
std::vector<Listed> listWithStatus(int fd, bool* complete = nullptr)
{
    std::vector<Listed> listed;
    if (complete)
        *complete = false;
    EntryStatus folder;
    if (fd < 0 || !readStatusAt(fd, "", folder))
        return listed;
    for (QByteArray& name : namesInOpenFolder(fd, complete)) {
        Listed entry{std::move(name), {}, false};
        // Gone already, or out of reach: nothing of this emptying's.
        if (!readStatusAt(fd, entry.name.constData(), entry.status))
            continue;
        entry.otherMount = onOtherMount(entry.status, mountOf(folder));
        listed.push_back(std::move(entry));
    }
    return listed;
}

QSet<QByteArray> namesIn(int fd)
{
    const QByteArrayList names = namesInOpenFolder(fd);
    return QSet<QByteArray>(names.begin(), names.end());
}

bool sameEntry(const EntryStatus& a, const EntryStatus& b)
{
    return a.dev == b.dev && a.ino == b.ino && a.changedNs == b.changedNs;
}

// Whether `name` in the folder open as `at` is still the entry listed as
// `listed`: neither gone nor replaced, nor given new content in place (a file
// restored, written to and moved back keeps its inode).
bool stillListed(int at, const QByteArray& name, const EntryStatus& listed)
{
    EntryStatus now;
    return readStatusAt(at, name.constData(), now) && sameEntry(now, listed);
}

// Where the info file of an entry the emptying took is.
enum class Record {
    none,   // it had none listed
    inInfo, // still in info/: a file's, which goes right after the file
    inRun,  // beside the entry in the run
};

class Emptying {
public:
    Emptying(int files, int info, const std::atomic<bool>* stop) : files_(files), info_(info), stop_(stop) {}

    qint64 removedBytes = 0;
    qint64 leftBytes = 0;
    int stayed = 0;

    bool stopped() const { return stop_ && stop_->load(std::memory_order_relaxed); }
    void use(EmptyingRun* run) { run_ = run; }
    void add(const Emptying& other)
    {
        removedBytes += other.removedBytes;
        leftBytes += other.leftBytes;
        stayed += other.stayed;
    }

    // Empties what a run holds that an emptying which broke off left there.
    void emptyLeftOver()
    {
        const std::vector<Listed> entries = listWithStatus(run_->files());
        QSet<QByteArray> records;
        for (const Listed& entry : entries) {
            const QByteArray record = entry.name + recordSuffix;
            records.insert(record);
            if (stopped())
                return;
            const bool withRecord = ::faccessat(run_->info(), record.constData(), F_OK, AT_SYMLINK_NOFOLLOW) == 0;
            if (withRecord)
                dropFirstName(info_, run_->info(), record);
            OpenedFolder opened;
            opened.open(run_->files(), entry.name, entry.status);
            const int folder = entry.status.isFolder()
                                   ? openListedFolderAt(run_->files(), entry.name.constData(), entry.status.dev,
                                                        entry.status.ino)
                                   : -1;
            emptyTaken(entry, withRecord ? Record::inRun : Record::none, opened, folder);
        }
        for (const QByteArray& record : namesIn(run_->info()))
            if (!records.contains(record))
                ::unlinkat(run_->info(), record.constData(), 0);
    }

    // Takes one listed entry of files/ out of it and removes it, with its info
    // file when `recorded` (listed in info/).
    void take(const Listed& entry, bool recorded)
    {
        const EntryStatus& listed = entry.status;
        // A mount point never goes, and what it shows is no part of the Trash.
        if (entry.otherMount || (listed.isFolder() && isVaultName(entry.name.constData()))) {
            ++stayed;
            return;
        }
        if (!stillListed(files_, entry.name, listed))
            return; // gone meanwhile, or another entry under its name: not this emptying's
        OpenedFolder opened;
        opened.open(files_, entry.name, listed);
        if (!run_ || !renameNoReplace(files_, entry.name, run_->files(), entry.name)) {
            const int error = run_ ? errno : EACCES;
            opened.putModeBack();
            if (error != ENOENT)
                staysInFiles(entry);
            return;
        }
        // Still the entry listed once moved, or another entry that took the
        // name between the check and the move: that one goes back. A folder
        // is told by the descriptor its emptying opens anyway.
        if (!listed.isFolder()) {
            EntryStatus moved;
            if (!readStatusAt(run_->files(), entry.name.constData(), moved) || moved.dev != listed.dev
                || moved.ino != listed.ino) {
                putBack(entry.name, Record::none);
                return;
            }
            // A file goes at once, and its info file right after it: no move
            // can reserve the name while that file is there.
            emptyTaken(entry, recorded ? Record::inInfo : Record::none, opened, -1);
            return;
        }
        const int folder = openListedFolderAt(run_->files(), entry.name.constData(), listed.dev, listed.ino);
        if (folder < 0 && errno == ESTALE) {
            putBack(entry.name, Record::none);
            opened.putModeBack();
            return;
        }
        // A folder takes a while: its info file joins it in the run before
        // anything inside it goes, so that whatever ends this emptying (a
        // quit, a kill, a crash) and whatever another program makes of info/
        // meanwhile, the two are never parted.
        const Followed followed = recorded ? follow(info_, run_->info(), entry.name + recordSuffix) : Followed::none;
        if (followed == Followed::cannot) { // the entry stays whole, with it
            if (folder >= 0)
                ::close(folder);
            putBack(entry.name, Record::inInfo);
            opened.putModeBack();
            staysInFiles(entry);
            return;
        }
        emptyTaken(entry, followed == Followed::yes ? Record::inRun : Record::none, opened, folder);
    }

private:
    // Removes an entry that is in the run (a folder open as `folder`, or -1
    // when it could not be opened), and its info file; whatever of it stays
    // goes back into files/.
    void emptyTaken(const Listed& entry, Record record, OpenedFolder& opened, int folder)
    {
        const QByteArray recordName = entry.name + recordSuffix;
        bool gone;
        if (!entry.status.isFolder()) {
            gone = ::unlinkat(run_->files(), entry.name.constData(), 0) == 0 || errno == ENOENT;
            if (!isVaultName(entry.name.constData()))
                (gone ? removedBytes : leftBytes) += entry.status.bytes;
        } else {
            if (folder >= 0) {
                FolderEmptier emptier(stop_);
                walkOpenFolder(folder, (run_->path() + '/' + entry.name).toStdString(), emptier);
                removedBytes += emptier.removedBytes;
                leftBytes += emptier.leftBytes;
                // It stays in the run, its info file beside it, for the next
                // emptying: nothing a file manager lists lacks its pair.
                if (emptier.stopped) {
                    opened.putModeBack();
                    return;
                }
            }
            gone = ::unlinkat(run_->files(), entry.name.constData(), AT_REMOVEDIR) == 0 || errno == ENOENT;
        }
        if (gone) {
            if (record != Record::none)
                ::unlinkat(record == Record::inRun ? run_->info() : info_, recordName.constData(), 0);
            return;
        }
        ++stayed;
        // Moved back first: a folder that forbids writing could not be moved
        // to another folder (its ".." changes).
        putBack(entry.name, record);
        opened.putModeBack();
    }

    // An entry that cannot leave files/ (another account's folder, an
    // immutable file) stays whole, counted as the Trash's size counts it.
    void staysInFiles(const Listed& entry)
    {
        ++stayed;
        if (!entry.status.isFolder()) {
            if (!isVaultName(entry.name.constData()))
                leftBytes += entry.status.bytes;
            return;
        }
        const int fd = openListedFolderAt(files_, entry.name.constData(), entry.status.dev, entry.status.ino);
        if (fd < 0)
            return;
        TrashSize size;
        walkOpenFolder(fd, entry.name.toStdString(), size);
        leftBytes += size.bytes;
    }

    // Puts what stays back into files/ with its info file, restorable as it
    // was: under its own name, or "NAME 2", "NAME 3", ... when another entry
    // took that meanwhile, the name shortened before the number where the
    // numbered one and its info file's name would be too long for a file
    // name. Nothing is ever overwritten.
    void putBack(const QByteArray& name, Record record)
    {
        const QByteArray recordName = name + recordSuffix;
        const int recordAt = record == Record::inRun ? run_->info() : info_;
        for (int n = 1; n < 1000; ++n) {
            const QByteArray target = n == 1 ? name : fittedTrashName(name, ' ' + QByteArray::number(n));
            const QByteArray targetRecord = target + recordSuffix;
            const bool moveRecord = record == Record::inRun || (record == Record::inInfo && n > 1);
            if (moveRecord && !renameNoReplace(recordAt, recordName, info_, targetRecord)) {
                if (errno == EEXIST)
                    continue;
                return;
            }
            if (renameNoReplace(run_->files(), name, files_, target))
                return;
            const int error = errno;
            if (moveRecord)
                renameNoReplace(info_, targetRecord, recordAt, recordName);
            if (error != EEXIST)
                return;
        }
    }

    int files_;
    int info_;
    const std::atomic<bool>* stop_;
    EmptyingRun* run_ = nullptr;
};

// Removes the info files listed in `earlier` and again in `records` whose
// entry was not listed and is not in files/: what a removal that broke off, or
// another program, left behind; file managers list them as items. An info
// file whose entry is gone is still that entry's: no move can reserve its name
// while it is there.
void removeOrphanRecords(const TrashPlaces& places, const QSet<QByteArray>& earlier, const QSet<QByteArray>& records,
                         const QSet<QByteArray>& listedNames)
{
    for (const QByteArray& name : records) {
        if (!name.endsWith(recordSuffix) || !earlier.contains(name))
            continue;
        const QByteArray entry = name.chopped(recordSuffix.size());
        if (entry.isEmpty() || listedNames.contains(entry))
            continue;
        struct stat st {};
        if (::fstatat(places.files, entry.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT)
            continue;
        ::unlinkat(places.info, name.constData(), 0);
    }
}

// A new run in the emptying folder open as `folder`. An emptying of an older
// copy of the program, which waits for no other, removes the emptying folder
// once it holds no run: then it is made again.
EmptyingRun beginRun(int& folder, int trash)
{
    EmptyingRun run;
    for (int attempt = 0; folder >= 0 && !run.valid() && attempt < 3; ++attempt) {
        run = EmptyingRun::begin(folder);
        if (!run.valid()) {
            ::close(folder);
            folder = openEmptyingFolder(trash, true);
        }
    }
    return run;
}

} // namespace

EmptiedTrash emptyTrash(const std::atomic<bool>* stop)
{
    EmptiedTrash figures;
    const TrashPlaces places = openTrashPlaces();
    // Held from before files/ is listed to the end: what a second emptying
    // then finds is what the first one left, and its figures are its own.
    if (!places.valid() || !holdForEmptying(places.trash, stop))
        return figures;
    // files/ is listed before info/ is listed again: a move writes its info
    // file before its entry, so every entry listed has its info file listed
    // too. Only info files already there before files/ was listed can be
    // orphans: one reserved since may belong to a move still on its way.
    const QSet<QByteArray> earlier = namesIn(places.info);
    bool complete = false;
    std::vector<Listed> entries = listWithStatus(places.files, &complete);
    const QSet<QByteArray> records = namesIn(places.info);
    if (places.flat)
        std::erase_if(entries, [](const Listed& e) { return e.name == emptyingFolderName; });
    // The entries that go at once first, the folders that take a while after
    // them, as the walks go: a stop leaves the fewest entries behind.
    std::stable_partition(entries.begin(), entries.end(), [](const Listed& e) { return !e.status.isFolder(); });

    Emptying emptying(places.files, places.info, stop);
    int emptyingFolder = openEmptyingFolder(places.trash, !entries.empty());
    if (emptyingFolder >= 0) {
        for (const QByteArray& name : runsIn(emptyingFolder)) {
            EmptyingRun left = EmptyingRun::takeOver(emptyingFolder, name);
            if (!left.valid())
                continue;
            emptying.use(&left);
            emptying.emptyLeftOver();
            left.finish();
        }
    }
    // Entries are independent of each other: a few threads take them in the
    // listed order, so that one entry's removals overlap another's moves. Each
    // thread empties into a run of its own, where the info files it takes
    // never wait on another thread's.
    const std::size_t threads = std::clamp<std::size_t>(entries.size() / 64, 1, kEmptyingThreads);
    std::vector<EmptyingRun> runs(threads);
    if (!entries.empty())
        for (EmptyingRun& run : runs)
            run = beginRun(emptyingFolder, places.trash);
    QSet<QByteArray> listedNames;
    for (const Listed& entry : entries)
        listedNames.insert(entry.name);
    std::atomic<std::size_t> next{0};
    const auto work = [&](Emptying& worker, EmptyingRun& run) {
        worker.use(run.valid() ? &run : nullptr);
        for (std::size_t i; !worker.stopped() && (i = next++) < entries.size();)
            worker.take(entries[i], records.contains(entries[i].name + recordSuffix));
    };
    std::vector<Emptying> workers(threads, Emptying(places.files, places.info, stop));
    {
        std::vector<std::jthread> pool;
        for (std::size_t t = 1; t < threads; ++t)
            pool.emplace_back([&work, &workers, &runs, t] { work(workers[t], runs[t]); });
        work(workers[0], runs[0]);
    }
    for (const Emptying& worker : workers)
        emptying.add(worker);
    for (EmptyingRun& run : runs)
        run.finish(); // what a stop left in it stays for the next emptying
    // Without a whole listing of files/, any info file could look orphaned; a
    // stopped emptying ends at once.
    if (complete && !emptying.stopped())
        removeOrphanRecords(places, earlier, records, listedNames);
    if (emptyingFolder >= 0) {
        ::unlinkat(places.trash, emptyingFolderName, AT_REMOVEDIR);
        ::close(emptyingFolder);
    }
    figures.beforeGB = double(emptying.removedBytes + emptying.leftBytes) / GiB;
    figures.leftGB = double(emptying.leftBytes) / GiB;
    figures.stayed = emptying.stayed;
    return figures;
}

} // namespace nookly
