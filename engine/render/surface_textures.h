// The generated textures: bark (streaks in red, leaf clusters in green, fine noise in blue and, in
// alpha, paper: fibres and scribbled lines) and ground (soil noise, dead-leaf patches, speckle).
// Paper rides in the bark's alpha so the common surfaces all shade from one texture read. Each
// has a full mipmap chain; the anisotropic mode and the mipmap limit of the quality settings
// apply to both.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <future>
#include <vector>

#include "platform/rendering.h"

namespace nw {

class SurfaceTextures {
public:
    SurfaceTextures() = default;
    ~SurfaceTextures();
    SurfaceTextures(const SurfaceTextures&) = delete;
    SurfaceTextures& operator=(const SurfaceTextures&) = delete;

    // RGBA rows, level 0 first; level n is kSize >> n texels a side.
    using MipChain = std::vector<std::vector<uint8_t>>;
    struct Pixels {
        MipChain bark, ground;
    };
    // Level 0 (size x size RGBA, size a power of two) and each level below it down to 1 x 1,
    // every texel the rounded mean of the four above it. Made here rather than by the driver,
    // whose mipmap generation on a software rasteriser first compiles a program of its own.
    static MipChain MakeMipChain(std::vector<uint8_t> level0, int size);
    // Starts making the pixels on worker threads; needs no context, so the window can open
    // meanwhile. An invalid future when no thread can start.
    static std::future<Pixels> BeginPixels();
    // The pixels Build is to upload, from BeginPixels.
    void UsePixels(std::future<Pixels> pending) { pending_ = std::move(pending); }
    // Uploads the pixels (made now unless UsePixels gave them), with their mipmaps.
    void Build();
    // Re-applies the filtering when a setting changed since the last call.
    void Apply(QualitySettings::AnisotropicFiltering mode, int mipmapLimit);
    // The most anisotropy "forced on" gives (the device's own limit still applies); takes effect
    // at the next Apply.
    void SetAnisotropyCap(float cap);
    // Binds bark and ground to texture units first and first + 1.
    void Bind(int firstUnit) const;

    float AnisotropyInUse() const { return anisotropy_; }
    int BaseLevelInUse() const { return baseLevel_; }

private:
    static Pixels MakePixels();

    static constexpr int kSize = 256;
    std::future<Pixels> pending_;
    static constexpr int kLevels = 9;  // 256 down to 1
    GLuint textures_[2] = {0, 0};
    bool applied_ = false;
    QualitySettings::AnisotropicFiltering mode_ = QualitySettings::AnisotropicFiltering::Disable;
    int limit_ = -1;
    float anisotropy_ = 1;
    float anisotropyCap_ = 16;
    int baseLevel_ = 0;
};

}  // namespace nw
