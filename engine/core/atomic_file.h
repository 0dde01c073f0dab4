// The game's file handling: reading a whole regular file of bounded size (never blocking on a
// FIFO or reading on through a device or a huge sparse file), creating folders, replacing a file
// atomically (a temporary file, fsync, rename, fsync of the folder) through the symbolic links
// that name it, and removing the temporaries of killed runs. Errors come back as text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace nw::atomic_file {

// What a temporary file's name carries between the file's name and "PID.N".
inline constexpr std::string_view kTempInfix = ".tmp.";

std::string ErrnoText(int error);
std::string_view FolderOf(std::string_view path);
std::string_view FileNameOf(std::string_view path);
// Creates the folder and any missing parents as 0700. Returns an error text, or nothing.
std::optional<std::string> MakeFolders(const std::string& folder);
// The file `path` finally names: its symbolic links followed, relative ones from the folder of
// the link; `path` itself when it is no link. Nothing (with `error`) past 40 links, as the
// system counts a loop.
std::optional<std::string> FollowLinks(const std::string& path, std::string& error);
// What a write does with a symbolic link at its path: write through it to its target (a regular
// file, or none yet; a link to anything else is refused), or replace the link itself.
enum class Links { WriteThrough, Replace };
// Replaces the file at `path` with `text` so that a crash at any moment leaves the old or the new
// file. Returns an error text, or nothing on success.
std::optional<std::string> ReplaceFileAtomically(const std::string& path, std::string_view text,
                                                 Links links = Links::WriteThrough);

enum class ReadResult { Ok, Missing, Failed };
// Appends the whole regular file to `text`. Anything but a regular file (a folder, a FIFO, a
// device), and a file of more than `maxBytes`, is Failed with the reason in `error`.
ReadResult ReadWholeFile(const std::string& path, std::string& text, std::string& error, size_t maxBytes);
// Opens `path` for reading when it is a regular file of at most `maxBytes` (ReadWholeFile's
// checks): the descriptor and the file's `size`, or -1 with `result` Missing or Failed (`error`).
int OpenBoundedFile(const std::string& path, size_t maxBytes, size_t& size, ReadResult& result, std::string& error);
// Removes temporaries of `path` whose writing process no longer exists.
void RemoveStaleTemporaries(const std::string& path);

}  // namespace nw::atomic_file
