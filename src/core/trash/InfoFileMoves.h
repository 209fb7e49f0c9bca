#pragma once

#include <QByteArray>

namespace nookly {

// The moves an emptying makes of the Trash's entries and their info files
// between files/ and info/ and its own run's halves. Names are relative to the
// folders open as the descriptors given; nothing is ever overwritten.

// Renames `from` in the folder open as `fromAt` to `to` in the folder open as
// `toAt`, unless something has that name already (errno EEXIST).
bool renameNoReplace(int fromAt, const QByteArray& from, int toAt, const QByteArray& to);

// Where an entry's info file is once it was asked to follow its entry.
enum class Followed {
    yes,    // beside the entry in the run
    none,   // it had none, or another program removed it meanwhile
    cannot, // it stays in info/
};

// Takes the info file `record` from info/ (open as `info`) into the run's
// info/ (open as `runInfo`), after its entry.
Followed follow(int info, int runInfo, const QByteArray& record);

// A kill between the two steps of `follow` leaves the info file `record` under
// both names: it is the run's, and its name in info/ goes.
void dropFirstName(int info, int runInfo, const QByteArray& record);

} // namespace nookly
