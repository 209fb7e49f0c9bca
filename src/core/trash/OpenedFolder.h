#pragma once

#include "core/system/EntryStatus.h"

#include <QByteArray>

namespace nookly {

// One of the user's own folders of the Trash that forbids writing, listing or
// entering, opened to the user for the emptying, and given its mode back when
// it stays. Held by a descriptor that names the very folder checked, wherever
// it goes, so a link or another folder put in its place is never changed.
class OpenedFolder {
public:
    OpenedFolder() = default;
    ~OpenedFolder();
    OpenedFolder(const OpenedFolder&) = delete;
    OpenedFolder& operator=(const OpenedFolder&) = delete;

    // Opens `name` in the folder open as `at` to the user when it is still the
    // folder `listed`, the user's own, and forbids the user something.
    void open(int at, const QByteArray& name, const EntryStatus& listed);
    void putModeBack();

private:
    QByteArray procPath() const;

    int fd_ = -1;
    int mode_ = -1;
};

} // namespace nookly
