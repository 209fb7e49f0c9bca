#pragma once

#include <QByteArray>

namespace nookly {

// Reading a whole small file that someone else may have put something else in
// place of: the file is opened without following a link and without waiting
// (a pipe under the name cannot hold the reader), and read only when it is a
// regular file of at most `maxBytes`, checked again while reading as it may
// still grow.
struct BoundedFile {
    enum class Outcome {
        read,       // `bytes` holds the whole file
        absent,     // nothing to open, a link, or no access
        notRegular, // a folder, pipe, device, socket, ...
        tooLarge,   // more than `maxBytes`
        failed,     // a read failed
    };
    Outcome outcome = Outcome::absent;
    QByteArray bytes;
};

// `name` relative to the folder open as `at` (AT_FDCWD for a path).
BoundedFile readBoundedFile(int at, const char* name, qint64 maxBytes);

} // namespace nookly
