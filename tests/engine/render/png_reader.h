// Reads back the PNG files our screenshot writer makes (8-bit RGBA, stored deflate blocks),
// checking each chunk's CRC and the stream's Adler-32 on the way.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace nw::test {

struct PngImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

inline uint32_t PngCrc(const uint8_t* p, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

// False with `why` set when the bytes are not such a file.
inline bool DecodeStoredPng(const std::vector<uint8_t>& b, PngImage& out, std::string& why) {
    auto be32 = [&](size_t at) {
        return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
               static_cast<uint32_t>(b[at + 2]) << 8 | static_cast<uint32_t>(b[at + 3]);
    };
    const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() < 8 || !std::equal(sig, sig + 8, b.begin())) return why = "no PNG signature", false;
    std::vector<uint8_t> z;
    size_t at = 8;
    bool ended = false;
    while (at + 12 <= b.size() && !ended) {
        const uint32_t len = be32(at);
        if (at + 12 + len > b.size()) return why = "truncated chunk", false;
        const std::string type(reinterpret_cast<const char*>(&b[at + 4]), 4);
        if (PngCrc(&b[at + 4], len + 4) != be32(at + 8 + len)) return why = "bad CRC in " + type, false;
        const uint8_t* body = &b[at + 8];
        if (type == "IHDR") {
            out.width = static_cast<int>(be32(at + 8));
            out.height = static_cast<int>(be32(at + 12));
            if (body[8] != 8 || body[9] != 6) return why = "not 8-bit RGBA", false;
        } else if (type == "IDAT") {
            z.insert(z.end(), body, body + len);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + len;
    }
    if (!ended || out.width <= 0 || out.height <= 0) return why = "no IHDR or IEND", false;
    std::vector<uint8_t> raw;
    size_t p = 2;  // zlib header
    for (bool last = false; !last;) {
        if (p + 5 > z.size()) return why = "truncated deflate stream", false;
        last = z[p] & 1;
        if ((z[p] >> 1) != 0) return why = "not a stored block", false;
        const size_t n = z[p + 1] | static_cast<size_t>(z[p + 2]) << 8;
        if (static_cast<size_t>((z[p + 3] | z[p + 4] << 8) ^ 0xFFFF) != n || p + 5 + n > z.size()) return why = "bad stored block", false;
        raw.insert(raw.end(), z.begin() + static_cast<ptrdiff_t>(p + 5), z.begin() + static_cast<ptrdiff_t>(p + 5 + n));
        p += 5 + n;
    }
    uint32_t a = 1, s = 0;
    for (uint8_t v : raw) a = (a + v) % 65521, s = (s + a) % 65521;
    if (p + 4 > z.size() || ((s << 16) | a) != (static_cast<uint32_t>(z[p]) << 24 | static_cast<uint32_t>(z[p + 1]) << 16 |
                                                static_cast<uint32_t>(z[p + 2]) << 8 | z[p + 3])) {
        return why = "bad Adler-32", false;
    }
    const size_t row = static_cast<size_t>(out.width) * 4;
    if (raw.size() != (row + 1) * static_cast<size_t>(out.height)) return why = "wrong image size", false;
    out.rgba.clear();
    for (int y = 0; y < out.height; ++y) {
        const size_t r = static_cast<size_t>(y) * (row + 1);
        if (raw[r] != 0) return why = "unexpected row filter", false;
        out.rgba.insert(out.rgba.end(), raw.begin() + static_cast<ptrdiff_t>(r + 1),
                        raw.begin() + static_cast<ptrdiff_t>(r + 1 + row));
    }
    return true;
}

inline bool ReadStoredPng(const std::string& path, PngImage& out, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return why = "cannot open " + path, false;
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return DecodeStoredPng(bytes, out, why);
}

}  // namespace nw::test
