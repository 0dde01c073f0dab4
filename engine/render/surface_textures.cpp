/*
 * Computes two RGBA pictures from hashed noise on the CPU, shrinks each into a mipmap chain and
 * uploads them as textures. The pixels may be started early with BeginPixels and handed over
 * through UsePixels; Build then waits for them, or makes them itself if it was given none. Build,
 * Apply and Bind need a current GL context, while making the pixels does not. Apply sends the
 * filtering settings only when they differ from the last ones, and both Build and SetAnisotropyCap
 * clear applied_ so that the next Apply sends them again.
 */
#include "engine/render/surface_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

namespace nw {

namespace {

// The sums are unsigned so that overflow wraps instead of being undefined. The result depends on
// the cell and seed alone, which makes the pictures the same on every run.
uint32_t HashCell(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Smooth value noise that wraps every `period` cells, so the textures tile.
float ValueNoise(float x, float y, int period, uint32_t seed) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int cx, int cy) {
        // In C++ the remainder of a negative number is negative, hence the second step: with
        // period 16, cell -1 becomes 15 and cell 16 becomes 0.
        cx = ((cx % period) + period) % period;
        cy = ((cy % period) + period) % period;
        return static_cast<float>(HashCell(cx, cy, seed) & 0xFFFF) / 65535.0f;
    };
    // These weights have zero slope at both ends, so no crease shows where cells meet.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// Sums octaves of halving strength and doubling frequency. The period doubles with the frequency,
// so one unit of u or v spans a whole period in each octave. Dividing by the summed weights
// (0.9375 for four octaves) keeps the result within 0 to 1.
float Fbm(float u, float v, int basePeriod, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    int period = basePeriod;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * ValueNoise(u * static_cast<float>(period), v * static_cast<float>(period), period, seed + static_cast<uint32_t>(o));
        norm += amp;
        amp *= 0.5f;
        period *= 2;
    }
    return sum / norm;
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Rows [from, to) of a square RGBA picture of `size` texels a side.
template <class F>
void GenerateRows(int size, const F& texel, std::vector<uint8_t>& p, int from, int to) {
    for (int y = from; y < to; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples at texel centres: the first of 256 lies at 0.5 / 256.
            float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            float c[4];
            texel(u, v, c);
            uint8_t* o = &p[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
            for (int k = 0; k < 4; ++k) o[k] = Byte(c[k]);
        }
    }
}

// Both pictures at once, their rows shared out in bands among threads: every texel depends on
// its place only, so the pixels are the same however the rows are split, and the window's first
// frame waits a fraction of the time.
template <class A, class B>
void GenerateBoth(int size, const A& first, std::vector<uint8_t>& a, const B& second, std::vector<uint8_t>& b) {
    const size_t bytes = static_cast<size_t>(size) * static_cast<size_t>(size) * 4;
    // Both buffers get their full size before any thread starts; the bands then write separate
    // rows and need no lock.
    a.assign(bytes, 0);
    b.assign(bytes, 0);
    // hardware_concurrency may return 0 when the count is unknown; the clamp still leaves one
    // band.
    const int bands = static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 8u));
    std::vector<std::thread> workers;
    for (int band = 0; band < bands; ++band) {
        // Multiplying before dividing leaves no gap or overlap: 256 rows in 3 bands split at 85
        // and 170.
        const int from = size * band / bands, to = size * (band + 1) / bands;
        // The row bounds are copied because they end with this loop pass. The rest is held by
        // reference, which is sound only because every worker is joined before returning.
        auto job = [&, from, to] {
            GenerateRows(size, first, a, from, to);
            GenerateRows(size, second, b, from, to);
        };
        try {
            workers.emplace_back(job);
        } catch (const std::system_error&) {
            job();  // no thread to be had: this band here
        }
    }
    for (std::thread& t : workers) t.join();
}

// A page of paper: fibres, rows of hurried handwriting broken into words, and one large scrawl.
float Paper(float u, float v) {
    float fibre = Fbm(u, v, 64, 2, 41);
    float ink = 0;
    for (int row = 0; row < 9; ++row) {
        // The nine baselines run from 0.14 to 0.82 down the page.
        float base = 0.14f + 0.085f * static_cast<float>(row);
        float wave = 0.012f * std::sin(u * 140.0f + static_cast<float>(row) * 2.1f) +
                     0.006f * std::sin(u * 37.0f + static_cast<float>(row));
        float d = std::fabs(v - base - wave);
        // The noise varies along the row and has its own seed for each row, so the gaps between
        // words do not line up.
        float word = ValueNoise(u * 24.0f, static_cast<float>(row) * 3.0f, 64, 42 + static_cast<uint32_t>(row));
        if (u > 0.1f && u < 0.9f && word > 0.35f && d < 0.006f) ink = 1;
    }
    float scrawl = std::fabs(v - 0.5f - 0.3f * std::sin(u * 9.0f));
    if (scrawl < 0.01f && u > 0.15f && u < 0.85f) ink = 1;
    // Ink leaves 15% of the paper's brightness, with the fibres still faintly visible.
    return (0.82f + 0.18f * fibre) * (1.0f - 0.85f * ink);
}

}  // namespace

SurfaceTextures::~SurfaceTextures() {
    // The names are 0 until Build, so an object that was never built makes no GL call here.
    // Otherwise the context must still be current.
    if (textures_[0]) glDeleteTextures(2, textures_);
}

SurfaceTextures::Pixels SurfaceTextures::MakePixels() {
    auto bark = [](float u, float v, float* c) {
        // Streaks run along the trunk (v): stretch the noise across it.
        float streak = Fbm(u * 1.0f, v * 0.125f, 16, 4, 11);
        float fine = Fbm(u, v, 64, 2, 12);
        c[0] = 0.25f + 0.75f * (0.7f * streak + 0.3f * fine);
        float leaf = Fbm(u, v, 8, 4, 21);
        // This passes 1 once leaf exceeds about 0.81; Byte clamps it, giving the clusters flat
        // bright cores.
        c[1] = std::pow(leaf, 1.6f) * 1.4f;
        c[2] = fine;
        c[3] = Paper(u, v);
    };
    auto ground = [](float u, float v, float* c) {
        c[0] = 0.2f + 0.8f * Fbm(u, v, 8, 5, 31);
        float patches = Fbm(u, v, 4, 3, 32);
        // Nothing shows up to 0.55 and patches are full from 0.8, so the leaves lie in separate
        // islands.
        c[1] = std::clamp((patches - 0.55f) * 4.0f, 0.0f, 1.0f);
        c[2] = 0.3f + 0.7f * Fbm(u, v, 32, 3, 33);
        c[3] = 1;
    };
    std::vector<uint8_t> barkTexels, groundTexels;
    GenerateBoth(kSize, bark, barkTexels, ground, groundTexels);
    return {MakeMipChain(std::move(barkTexels), kSize), MakeMipChain(std::move(groundTexels), kSize)};
}

SurfaceTextures::MipChain SurfaceTextures::MakeMipChain(std::vector<uint8_t> level0, int size) {
    MipChain chain;
    chain.push_back(std::move(level0));
    // Each side halves exactly only for a power of two, which keeps the 2 x 2 reads inside the
    // level above. A size of 256 yields nine levels.
    for (int above = size; above > 1; above /= 2) {
        const int side = above / 2;
        // This reference holds only until the push_back below, which may move the chain's storage;
        // it is taken afresh on each pass.
        const std::vector<uint8_t>& src = chain.back();
        std::vector<uint8_t> level(static_cast<size_t>(side) * static_cast<size_t>(side) * 4);
        auto at = [&](int x, int y, int k) {
            const size_t texel = static_cast<size_t>(y) * static_cast<size_t>(above) + static_cast<size_t>(x);
            return static_cast<int>(src[texel * 4 + static_cast<size_t>(k)]);
        };
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                for (int k = 0; k < 4; ++k) {
                    const int sum = at(2 * x, 2 * y, k) + at(2 * x + 1, 2 * y, k) + at(2 * x, 2 * y + 1, k) +
                                    at(2 * x + 1, 2 * y + 1, k);
                    // Adding 2 rounds to nearest: a sum of 7 gives 2, a sum of 5 gives 1.
                    level[(static_cast<size_t>(y) * static_cast<size_t>(side) + static_cast<size_t>(x)) * 4 +
                          static_cast<size_t>(k)] = static_cast<uint8_t>((sum + 2) / 4);
                }
            }
        }
        chain.push_back(std::move(level));
    }
    return chain;
}

// MakePixels is static, so the worker touches no object. Destroying the returned future unused
// blocks until the worker finishes.
std::future<SurfaceTextures::Pixels> SurfaceTextures::BeginPixels() {
    try {
        return std::async(std::launch::async, &SurfaceTextures::MakePixels);
    } catch (const std::system_error&) {
        return {};  // no thread to be had: Build makes them
    }
}

void SurfaceTextures::Build() {
    // get blocks until the worker is done, rethrows anything it threw and leaves pending_ invalid.
    const Pixels pixels = pending_.valid() ? pending_.get() : MakePixels();
    glGenTextures(2, textures_);
    const MipChain* chains[2] = {&pixels.bark, &pixels.ground};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (int i = 0; i < 2; ++i) {
        glBindTexture(GL_TEXTURE_2D, textures_[i]);
        const MipChain& chain = *chains[i];
        for (int level = 0; level < static_cast<int>(chain.size()); ++level) {
            const int side = std::max(1, kSize >> level);
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         chain[static_cast<size_t>(level)].data());
        }
        // Limits sampling to the uploaded levels, 0 to 8, so that the texture is complete for
        // mipmapped filtering.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(chain.size()) - 1);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    // New textures start with GL's default base level and anisotropy, so the next Apply must not
    // return early.
    applied_ = false;
}

void SurfaceTextures::SetAnisotropyCap(float cap) {
    anisotropyCap_ = std::max(1.0f, cap);
    applied_ = false;
}

void SurfaceTextures::Apply(QualitySettings::AnisotropicFiltering mode, int mipmapLimit) {
    if (applied_ && mode == mode_ && mipmapLimit == limit_) return;
    applied_ = true;
    mode_ = mode;
    limit_ = mipmapLimit;
    // A limit of 1 makes sampling start at the 128-texel level; larger limits stop at the 1 x 1
    // level.
    baseLevel_ = std::clamp(mipmapLimit, 0, kLevels - 1);
    float maxAniso = 1;
    const bool haveAniso = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                           epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic");
    // Without the extension maxAniso stays 1, so even forced filtering reports 1.
    if (haveAniso) glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAniso);
    // Per-texture mode: none of our generated textures asks for it (they are mostly seen face
    // on, and Mesa's software rasteriser takes seconds for some frames with it). Forced on: the
    // most the device has, up to 16x, on all of them.
    anisotropy_ = mode == QualitySettings::AnisotropicFiltering::ForceEnable ? std::min(anisotropyCap_, maxAniso) : 1.0f;
    for (GLuint t : textures_) {
        glBindTexture(GL_TEXTURE_2D, t);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, baseLevel_);
        if (haveAniso) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy_);
    }
}

// Leaves the second of the two units active, which matters to later calls that bind a texture
// without choosing a unit.
void SurfaceTextures::Bind(int firstUnit) const {
    for (int i = 0; i < 2; ++i) {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + firstUnit + i));
        glBindTexture(GL_TEXTURE_2D, textures_[i]);
    }
}

}  // namespace nw
