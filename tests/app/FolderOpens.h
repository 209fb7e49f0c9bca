#pragma once

#include <QByteArray>
#include <QStringList>

#include <set>
#include <utility>

namespace nookly {

// The folders opened inside the watched ones, told by the kernel as each is
// opened: how far a walk got, whatever the machine's speed.
class FolderOpens {
public:
    explicit FolderOpens(const QStringList& parents);
    ~FolderOpens();
    FolderOpens(const FolderOpens&) = delete;
    FolderOpens& operator=(const FolderOpens&) = delete;

    // Whether every folder is watched and no event was lost.
    bool ok() const { return fd_ >= 0 && ok_ && !overflowed_; }
    // The folders opened for the first time since the last call.
    int takeNew();

private:
    int fd_;
    bool ok_ = true;
    bool overflowed_ = false;
    std::set<std::pair<int, QByteArray>> seen_;
};

} // namespace nookly
