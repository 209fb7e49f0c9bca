#pragma once

#include "platform/AskingUser.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>

#include <sys/types.h>

namespace nookly {

// The exchange folder as the helper uses it. The helper may run as root inside a
// folder that the asking user can write to, so it holds the folder open (no path
// is looked up twice), follows no link in it, and never changes a file by name:
// each file is made new under a side name, handed to the asking user with mode
// 0600 while still open, and then renamed into place.
class HelperFolder {
public:
    // Opens `path` without following a link; refuses (gives nothing, and the
    // check that failed in `refusal` when asked) unless it is a real folder of
    // mode 0700 owned by `asker`. A name ending in "/", or with an empty, "."
    // or ".." component, is refused: the kernel would follow a link before it.
    static std::optional<HelperFolder> open(const QString& path, uid_t asker, std::string* refusal = nullptr);

    HelperFolder(HelperFolder&& other) noexcept;
    HelperFolder& operator=(HelperFolder&&) = delete;
    HelperFolder(const HelperFolder&) = delete;
    HelperFolder& operator=(const HelperFolder&) = delete;
    ~HelperFolder();

    // The lines of "skip.txt" that are not empty; none when it is missing, is a
    // link or is not a regular file. Nothing at all when it is larger than
    // `maxSkipBytes`: a skip list names a few folders, and a huge one would cost
    // the root process seconds and gigabytes.
    std::optional<QStringList> readSkip() const;
    static constexpr qint64 maxSkipBytes = 1024 * 1024;
    // Whether an entry of this name exists (a link counts; it is not followed).
    bool has(const char* name) const;
    // Replaces the file `name` whole with `bytes`; false when that failed.
    bool write(const char* name, const QByteArray& bytes) const;

private:
    HelperFolder(int fd, uid_t owner, gid_t group) : fd_(fd), owner_(owner), group_(group) {}

    int fd_ = -1;
    uid_t owner_;
    gid_t group_;
};

} // namespace nookly
