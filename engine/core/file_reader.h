// A regular file of bounded size read in pieces, for files too large to want whole in memory at
// once (the navigation mesh cache: its tiles are read straight into their own buffers). Opening
// refuses what ReadWholeFile refuses: anything but a regular file (a FIFO would block, a device
// never end) and a file of more than the bound.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/atomic_file.h"

namespace nw {

class FileReader {
public:
    FileReader() = default;
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Missing when there is no file; Failed with `error` when it is refused or cannot be read.
    atomic_file::ReadResult Open(const std::string& path, size_t maxBytes, std::string& error);
    // The file's size when it was opened.
    size_t Size() const { return size_; }
    // Reads exactly `n` bytes at the reading position; false at the end of the file (or past the
    // size it had when opened, so a file growing meanwhile is held to it) or on an error.
    bool Read(void* out, size_t n);
    // Back to the start.
    bool Rewind();
    size_t Position() const { return at_; }

private:
    int fd_ = -1;
    size_t size_ = 0;
    size_t at_ = 0;
};

}  // namespace nw
