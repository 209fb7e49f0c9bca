/*
 * Opens the user's Trash by descriptor for later use: openTrashPlaces opens the Trash folder by
 * path, then files/ and info/ inside it, or in the flat layout gives files/ a duplicate of the
 * Trash descriptor. The destructor closes each descriptor that is open, and the move constructor
 * leaves -1 behind, so each is closed once.
 */
#include "core/trash/TrashPlaces.h"

#include "core/system/Folders.h"
#include "platform/Platform.h"

#include <QFile>

#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace nookly {

TrashPlaces::~TrashPlaces()
{
    for (int fd : {trash, files, info})
        if (fd >= 0)
            ::close(fd);
}

TrashPlaces::TrashPlaces(TrashPlaces&& other) noexcept
    : trash(std::exchange(other.trash, -1)), files(std::exchange(other.files, -1)),
      info(std::exchange(other.info, -1)), flat(other.flat), filesPath(std::move(other.filesPath))
{
}

TrashPlaces openTrashPlaces()
{
    const Platform& p = Platform::current();
    TrashPlaces places;
    const QByteArray root = QFile::encodeName(p.userTrash);
    places.trash = ::open(root.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Without the Trash folder, files stays -1, so valid() is false.
    if (places.trash < 0)
        return places;
    places.flat = p.trashLayout != Platform::TrashLayout::Freedesktop;
    if (places.flat) {
        // A descriptor of its own, so the destructor can close both files and trash.
        places.files = ::dup(places.trash);
        places.filesPath = root;
        return places;
    }
    places.files = openFolderAt(places.trash, "files");
    places.info = openFolderAt(places.trash, "info");
    places.filesPath = root + "/files";
    return places;
}

} // namespace nookly
