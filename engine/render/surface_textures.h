// The generated textures: bark (streaks in red, leaf clusters in green, fine noise in blue and, in
// alpha, paper: fibres and scribbled lines) and ground (soil noise, dead-leaf patches, speckle).
// Paper rides in the bark's alpha so the common surfaces all shade from one texture read. Each
// has a full mipmap chain; the anisotropic mode and the mipmap limit of the quality settings
// apply to both.
#pragma once

#include <epoxy/gl.h>

#include "platform/rendering.h"

namespace nw {

class SurfaceTextures {
public:
    SurfaceTextures() = default;
    ~SurfaceTextures();
    SurfaceTextures(const SurfaceTextures&) = delete;
    SurfaceTextures& operator=(const SurfaceTextures&) = delete;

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
    static constexpr int kSize = 256;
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
