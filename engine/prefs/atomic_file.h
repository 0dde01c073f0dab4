// The file handling under the preference store: creating its folder, replacing a file
// atomically (a temporary file, fsync, rename, fsync of the folder), reading a whole file without
// blocking on a FIFO, and removing the temporaries of killed runs. Errors come back as text.
#pragma once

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
// Replaces `path` with `text` so that a crash at any moment leaves the old or the new file.
// Returns an error text, or nothing on success.
std::optional<std::string> ReplaceFileAtomically(const std::string& path, std::string_view text);

enum class ReadResult { Ok, Missing, Failed };
// Appends the whole regular file to `text`; anything but a regular file is Failed.
ReadResult ReadWholeFile(const std::string& path, std::string& text, std::string& error);
// Removes temporaries of `path` whose writing process no longer exists.
void RemoveStaleTemporaries(const std::string& path);

}  // namespace nw::atomic_file
