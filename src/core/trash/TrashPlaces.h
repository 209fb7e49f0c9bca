#pragma once

#include <QByteArray>

namespace nookly {

// The user's Trash, open for an emptying or a measure: the Trash folder, its
// files/ and its info/ (the Trash folder itself in the flat layout, which has
// no info/). The Trash folder is reached by its path; files/ and info/ are
// opened in it without following a link, so a link in their place is never
// entered.
struct TrashPlaces {
    TrashPlaces() = default;
    ~TrashPlaces();
    TrashPlaces(TrashPlaces&& other) noexcept;
    TrashPlaces& operator=(TrashPlaces&&) = delete;
    TrashPlaces(const TrashPlaces&) = delete;
    TrashPlaces& operator=(const TrashPlaces&) = delete;

    int trash = -1;
    int files = -1;
    int info = -1;
    bool flat = false;
    QByteArray filesPath; // for walks' reports only

    bool valid() const { return files >= 0; }
};

TrashPlaces openTrashPlaces();

} // namespace nookly
