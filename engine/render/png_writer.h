// Screenshots as PNG files: 8-bit RGBA, compressed by libpng (zlib's default level with
// libpng's adaptive row filters), so a 1280 x 720 picture of the forest takes a fraction of
// the 3.7 MB its raw pixels would.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace nw {

// The PNG file's bytes for `rgba` (width x height x 4 bytes, rows from the top); empty when
// the size does not match the pixels or libpng fails.
std::vector<uint8_t> EncodePng(std::span<const uint8_t> rgba, int width, int height);
// Writes the file; false (with `problem` set) when the size does not match or the file fails.
bool WritePng(const std::string& path, std::span<const uint8_t> rgba, int width, int height, std::string& problem);

}  // namespace nw
