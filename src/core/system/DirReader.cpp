/*
 * Lists a folder by calling getdents64 into one reused buffer. fill reloads it once the cursor
 * passes the bytes in use, and next walks the records by their lengths. Once a call has returned 0
 * or failed, ended_ stops later calls from asking the kernel again.
 */
#include "core/system/DirReader.h"

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace nookly {

namespace {

// The kernel's record layout for getdents64 (glibc declares no type for it).
struct LinuxDirent64 {
    ino64_t d_ino;
    off64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[];
};

} // namespace

DirReader::DirReader() : buffer_(new char[kBufferBytes]) {}

void DirReader::start(int fd)
{
    fd_ = fd;
    used_ = at_ = 0;
    failed_ = ended_ = false;
}

bool DirReader::fill()
{
    if (ended_)
        return false;
    long n;
    do
        n = ::syscall(SYS_getdents64, fd_, buffer_.get(), kBufferBytes);
    while (n < 0 && errno == EINTR);
    if (n <= 0) {
        // Only a negative return is a failure; 0 is the normal end of the listing.
        failed_ = n < 0;
        ended_ = true;
        return false;
    }
    used_ = n;
    at_ = 0;
    return true;
}

bool DirReader::next(std::string_view& name)
{
    for (;;) {
        if (at_ >= used_ && !fill())
            return false;
        auto* d = reinterpret_cast<const LinuxDirent64*>(buffer_.get() + at_);
        // Each record's d_reclen is the offset to the next one. The cursor moves before the dot
        // test, so the "." and ".." records are passed over as well.
        at_ += d->d_reclen;
        const char* n = d->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        name = std::string_view(n, std::strlen(n));
        return true;
    }
}

} // namespace nookly
