#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace nookly {

// Account login pictures, looked up once per name and kept for the whole run:
// the AccountsService icon "<icons>/<name>", then "<home>/.face". A name found
// without a picture stays without one until the program starts again.
// Main thread only.
class UserPictures {
public:
    static std::optional<QImage> get(const QString& name);

    // Whether a name may be turned into a path at all: [A-Za-z0-9._-], not "." or "..".
    static bool isSafeName(const QString& name);

    // The folder of AccountsService icons; tests point it at a temporary folder.
    static void setIconFolder(const QString& folder);
    static QString iconFolder();
};

} // namespace nookly
