#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <atomic>

namespace nookly {

// The Trash's own folder for emptying, beside files/ and info/: no file manager
// lists it and no one restores from it. An emptying moves each entry there
// (and the entry's info file) before anything inside it is removed, so that
// whatever leaves files/ meanwhile, by a restore or a move, is never touched.
// Each thread of an emptying works in a run of its own, a folder locked while
// it lasts; a run no one holds was left by an emptying that broke off, and the
// next emptying takes it over.
inline constexpr const char* emptyingFolderName = "nookly-emptying";

// Opens the emptying folder of the Trash open as `trash`, making it (mode
// 0700) when `make` says so. Only a real folder of the user's own: a link or
// another account's folder in its place gives -1.
int openEmptyingFolder(int trash, bool make);

// One emptying of a Trash at a time, of this program or another copy of it: a
// second one would see the first one's entries half way, in its run or back
// in files/, and act on what is the first one's. Waits until no other
// emptying holds the Trash open as `trash`, then holds it until that
// descriptor is closed. False when `stop` is set while it waits. Where the
// file system keeps no such locks, the emptying goes on alone as it can.
bool holdForEmptying(int trash, const std::atomic<bool>* stop);

// The runs in the emptying folder open as `folder`.
QByteArrayList runsIn(int folder);

class EmptyingRun {
public:
    EmptyingRun() = default;
    ~EmptyingRun();
    EmptyingRun(EmptyingRun&& other) noexcept;
    EmptyingRun& operator=(EmptyingRun&& other) noexcept;
    EmptyingRun(const EmptyingRun&) = delete;
    EmptyingRun& operator=(const EmptyingRun&) = delete;

    // A new run of this process in the emptying folder open as `folder`.
    static EmptyingRun begin(int folder);
    // The run `name` that no one holds; not valid when another emptying holds
    // it, or it is not a real folder of the user's own.
    static EmptyingRun takeOver(int folder, const QByteArray& name);

    bool valid() const { return files_ >= 0 && info_ >= 0; }
    int files() const { return files_; }
    int info() const { return info_; }
    const QByteArray& path() const { return path_; }

    // Removes the run's folders, those that are empty, and lets go of it.
    void finish();

private:
    void close();

    int folder_ = -1; // the emptying folder, where the run is
    int run_ = -1;    // locked while the run lasts
    int files_ = -1;
    int info_ = -1;
    QByteArray name_;
    QByteArray path_; // for walks' reports only: every step goes through the descriptors
};

} // namespace nookly
