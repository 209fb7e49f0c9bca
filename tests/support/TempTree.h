#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace nookly {

// A temporary folder tree for one test, removed (with everything in it) on
// destruction: names that are no text, trees deeper than a path can name and
// folders the test locked away (its own) go too.
class TempTree {
public:
    // In the system's temporary folder, or in `under` when given.
    explicit TempTree(const QString& under = {});
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const QString& root() const { return root_; }
    QString path(const QString& relative) const;

    // Creates the folder and its parents.
    QString dir(const QString& relative) const;
    // Creates a file of `bytes` written bytes (allocated, not sparse), with parents.
    QString file(const QString& relative, qint64 bytes = 0) const;
    // Allocated bytes of one entry, from lstat (st_blocks * 512).
    static qint64 allocated(const QString& path);

private:
    QString root_;
};

} // namespace nookly
