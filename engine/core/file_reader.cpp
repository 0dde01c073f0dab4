/*
 * Reads a size-bounded file in pieces through one owned descriptor; Open must succeed before Read
 * or Rewind can.
 */
#include "engine/core/file_reader.h"

#include <unistd.h>

#include <cerrno>

namespace nw {

FileReader::~FileReader() {
    if (fd_ >= 0) close(fd_);
}

atomic_file::ReadResult FileReader::Open(const std::string& path, size_t maxBytes, std::string& error) {
    if (fd_ >= 0) close(fd_);
    size_ = at_ = 0;
    atomic_file::ReadResult result = atomic_file::ReadResult::Failed;
    fd_ = atomic_file::OpenBoundedFile(path, maxBytes, size_, result, error);
    return result;
}

bool FileReader::Read(void* out, size_t n) {
    // `at_` never exceeds `size_`, so the subtraction cannot wrap: at 8 of 10 bytes, a request for
    // 3 is refused.
    if (fd_ < 0 || n > size_ - at_) return false;
    auto* to = static_cast<char*>(out);
    size_t done = 0;
    while (done < n) {
        const ssize_t got = read(fd_, to + done, n - done);
        if (got < 0 && errno == EINTR) continue;
        // Zero here means the file has shrunk since Open.
        if (got <= 0) return false;
        done += static_cast<size_t>(got);
    }
    at_ += n;
    return true;
}

bool FileReader::Rewind() {
    if (fd_ < 0 || lseek(fd_, 0, SEEK_SET) != 0) return false;
    at_ = 0;
    return true;
}

}  // namespace nw
