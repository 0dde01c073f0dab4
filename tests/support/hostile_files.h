// Things that can stand where a reader expects a file: a folder, a FIFO nobody writes, a link
// to an endless device, a huge sparse file. A reader must refuse each at once.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace nw::test {

struct HostileFile {
    const char* name;
    void (*make)(const std::filesystem::path& at);
};

inline const HostileFile kHostileFiles[] = {
    {"a folder", [](const std::filesystem::path& at) { std::filesystem::create_directories(at); }},
    {"a FIFO", [](const std::filesystem::path& at) { ::mkfifo(at.c_str(), 0600); }},
    {"a link to /dev/zero", [](const std::filesystem::path& at) { std::filesystem::create_symlink("/dev/zero", at); }},
    {"a sparse file of 64 GB",
     [](const std::filesystem::path& at) {
         const int fd = ::open(at.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
         if (fd >= 0) {
             [[maybe_unused]] const int r = ::ftruncate(fd, 64LL << 30);
             ::close(fd);
         }
     }},
};

// Replaces whatever is at `at` with `f`.
inline void MakeHostile(const HostileFile& f, const std::filesystem::path& at) {
    std::error_code ec;
    std::filesystem::remove_all(at, ec);
    std::filesystem::create_directories(at.parent_path(), ec);
    f.make(at);
}

// A JSON value nested `depth` arrays deep.
inline std::string NestedArrays(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

}  // namespace nw::test
