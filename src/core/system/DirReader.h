#pragma once

#include <memory>
#include <string_view>

namespace nookly {

// Reads the names of one open folder straight from the kernel (getdents64), in the
// order the file system gives them, without "." and "..". It neither opens nor
// closes the folder, so one reader (and its buffer) serves many folders in turn.
class DirReader {
public:
    DirReader();
    DirReader(const DirReader&) = delete;
    DirReader& operator=(const DirReader&) = delete;

    // Starts reading the folder open as `fd`.
    void start(int fd);
    // The next name, valid until the following call; false at the end or on a failed read.
    bool next(std::string_view& name);
    // Whether the listing ended because a read failed rather than at the end.
    bool failed() const { return failed_; }

private:
    bool fill();

    static constexpr int kBufferBytes = 64 * 1024;
    std::unique_ptr<char[]> buffer_;
    int fd_ = -1;
    long used_ = 0;
    long at_ = 0;
    bool failed_ = false;
    bool ended_ = false;
};

} // namespace nookly
