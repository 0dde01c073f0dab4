#include "engine/core/atomic_file.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nw::atomic_file {

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

std::string_view FolderOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        return ".";
    }
    if (slash == 0) {
        return "/";
    }
    return path.substr(0, slash);
}

std::string_view FileNameOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Creates the folder and any missing parents as 0700: preferences are nobody else's business.
// Returns an error text, or nothing on success.
std::optional<std::string> MakeFolders(const std::string& folder) {
    size_t end = 0;
    while (end != std::string::npos) {
        end = folder.find('/', end + 1);
        const std::string prefix = folder.substr(0, end);
        struct stat info {};
        if (stat(prefix.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) {
                return prefix + " is not a folder";
            }
            continue;
        }
        const int statError = errno;
        if (statError != ENOENT) {
            return prefix + ": " + ErrnoText(statError);
        }
        if (mkdir(prefix.c_str(), 0700) != 0) {
            const int mkdirError = errno;
            if (mkdirError != EEXIST) {
                return "cannot create " + prefix + ": " + ErrnoText(mkdirError);
            }
        }
    }
    return std::nullopt;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

std::optional<std::string> FollowLinks(const std::string& path, std::string& error) {
    // The system's own bound (MAXSYMLINKS): deeper is a loop for every program alike.
    constexpr int kMaxLinks = 40;
    std::string at = path;
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat info {};
        if (lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return at;  // a file, a folder, or nothing yet: the name to write
        }
        std::array<char, 4096> target{};
        const ssize_t length = readlink(at.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<size_t>(length) == target.size()) {
            const int linkError = length < 0 ? errno : ENAMETOOLONG;
            error = "cannot read the link " + at + ": " + ErrnoText(linkError);
            return std::nullopt;
        }
        std::string next(target.data(), static_cast<size_t>(length));
        if (next.empty()) {
            error = at + " is an empty link";
            return std::nullopt;
        }
        at = next.front() == '/' ? next : std::string(FolderOf(at)) + "/" + next;
    }
    error = path + ": more than " + std::to_string(kMaxLinks) + " symbolic links in a row";
    return std::nullopt;
}

// Replaces the file at path with text so that at every moment the path names either the complete
// old file or the complete new one. Returns an error text, or nothing on success.
std::optional<std::string> ReplaceFileAtomically(const std::string& linkedPath, std::string_view text, Links links) {
    std::string path = linkedPath;
    if (links == Links::WriteThrough) {
        // Renaming over a link would replace the link and leave its target stale: write the target.
        std::string linkError;
        const std::optional<std::string> resolved = FollowLinks(linkedPath, linkError);
        if (!resolved) {
            return linkError;
        }
        struct stat info {};
        if (*resolved != linkedPath && stat(resolved->c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            // A link to a device or a folder is no file to keep; replacing its target would be worse.
            return linkedPath + " is a link to " + *resolved + ", which is not a regular file";
        }
        path = *resolved;
    }
    const std::string folder(FolderOf(path));
    if (auto error = MakeFolders(folder)) {
        return error;
    }

    // The pid keeps two running games apart; the counter keeps two stores in one run apart.
    static std::atomic<unsigned> counter{0};
    const std::string temp = path + std::string(kTempInfix) + std::to_string(getpid()) + "." +
                             std::to_string(counter.fetch_add(1));
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) {
        // Only a dead run that had our pid can have left this name behind.
        unlink(temp.c_str());
        fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    }
    if (fd < 0) {
        const int error = errno;
        return "cannot create " + temp + ": " + ErrnoText(error);
    }

    // Reads errno first: building the message may call into the allocator.
    auto fail = [&](std::string_view what) {
        const int error = errno;
        if (fd >= 0) {
            close(fd);
        }
        unlink(temp.c_str());
        return std::optional<std::string>(std::string(what) + " " + temp + ": " + ErrnoText(error));
    };
    if (!WriteAll(fd, text)) {
        return fail("cannot write");
    }
    if (fsync(fd) != 0) {
        return fail("cannot flush");
    }
    const int closed = close(fd);
    fd = -1;
    if (closed != 0) {
        return fail("cannot close");
    }
    if (rename(temp.c_str(), path.c_str()) != 0) {
        return fail("cannot rename");
    }

    // The rename lives in the folder; without this a power cut could bring back the old file.
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
        const int error = errno;
        return "cannot open " + folder + " to flush it: " + ErrnoText(error);
    }
    const bool synced = fsync(folderFd) == 0;
    const int syncError = errno;
    close(folderFd);
    if (!synced) {
        return "cannot flush " + folder + ": " + ErrnoText(syncError);
    }
    return std::nullopt;
}

int OpenBoundedFile(const std::string& path, size_t maxBytes, size_t& size, ReadResult& result, std::string& error) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int openError = errno;
        if (openError == ENOENT) {
            result = ReadResult::Missing;
            return -1;
        }
        error = ErrnoText(openError);
        result = ReadResult::Failed;
        return -1;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        error = S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file";
        result = ReadResult::Failed;
        return -1;
    }
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        close(fd);  // before reading: a huge sparse file costs nothing to refuse
        error = "larger than " + std::to_string(maxBytes) + " bytes";
        result = ReadResult::Failed;
        return -1;
    }
    size = static_cast<size_t>(info.st_size);
    result = ReadResult::Ok;
    return fd;
}

ReadResult ReadWholeFile(const std::string& path, std::string& text, std::string& error, size_t maxBytes) {
    size_t size = 0;
    ReadResult opened = ReadResult::Failed;
    const int fd = OpenBoundedFile(path, maxBytes, size, opened, error);
    if (fd < 0) {
        return opened;
    }
    auto tooLarge = [&] {
        close(fd);
        error = "larger than " + std::to_string(maxBytes) + " bytes";
        return ReadResult::Failed;
    };
    const size_t start = text.size();
    // One block of the file's size: growing by doubling would pass through every smaller block
    // (and, past malloc's mmap threshold, raise the threshold so the heap keeps what it frees).
    text.reserve(start + size);
    std::array<char, 4096> buffer{};
    for (;;) {
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = ErrnoText(errno);
            close(fd);
            text.resize(start);
            return ReadResult::Failed;
        }
        // A file that grows while it is read is held to the same bound.
        if (text.size() - start + static_cast<size_t>(got) > maxBytes) {
            text.resize(start);
            return tooLarge();
        }
        text.append(buffer.data(), static_cast<size_t>(got));
    }
    close(fd);
    return ReadResult::Ok;
}

// A run killed between creating its temporary file and renaming it leaves the file behind. Only
// names this store writes, and only for processes that no longer exist, are removed.
void RemoveStaleTemporaries(const std::string& path) {
    const std::string folder(FolderOf(path));
    const std::string prefix = std::string(FileNameOf(path)) + std::string(kTempInfix);
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix)) {
            continue;
        }
        const std::string_view rest = name.substr(prefix.size());
        const char* const last = rest.data() + rest.size();
        int pid = 0;
        unsigned number = 0;
        const auto pidEnd = std::from_chars(rest.data(), last, pid);
        if (pidEnd.ec != std::errc() || pid <= 0 || pidEnd.ptr == last || *pidEnd.ptr != '.') {
            continue;
        }
        const auto numberEnd = std::from_chars(pidEnd.ptr + 1, last, number);
        if (numberEnd.ec != std::errc() || numberEnd.ptr != last) {
            continue;
        }
        if (kill(pid, 0) != 0 && errno == ESRCH) {
            unlinkat(dirfd(dir), entry->d_name, 0);
        }
    }
    closedir(dir);
}

}  // namespace nw::atomic_file
