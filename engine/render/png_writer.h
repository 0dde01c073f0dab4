// Screenshots as PNG files: 8-bit RGBA, the image data in stored (uncompressed) deflate blocks,
// so no compression library is needed. A 1280 x 720 picture is about 3.7 MB on disk, which is
// fine for tests and bug reports.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace nw {

// The PNG file's bytes for `rgba` (width x height x 4 bytes, rows from the top).
std::vector<uint8_t> EncodePng(std::span<const uint8_t> rgba, int width, int height);
// Writes the file; false (with `problem` set) when the size does not match or the file fails.
bool WritePng(const std::string& path, std::span<const uint8_t> rgba, int width, int height, std::string& problem);

}  // namespace nw
