// The generated textures: bark (streaks in red, leaf clusters in green), ground (soil noise,
// dead-leaf patches, speckle) and paper (fibres and scribbled lines). Each has a full mipmap
// chain; the anisotropic mode and the mipmap limit of the quality settings apply to all three.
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
    // Binds bark, ground and paper to texture units first, first + 1 and first + 2.
    void Bind(int firstUnit) const;

    float AnisotropyInUse() const { return anisotropy_; }
    int BaseLevelInUse() const { return baseLevel_; }

private:
    static constexpr int kSize = 256;
    static constexpr int kLevels = 9;  // 256 down to 1
    GLuint textures_[3] = {0, 0, 0};
    bool applied_ = false;
    QualitySettings::AnisotropicFiltering mode_ = QualitySettings::AnisotropicFiltering::Disable;
    int limit_ = -1;
    float anisotropy_ = 1;
    float anisotropyCap_ = 16;
    int baseLevel_ = 0;
};

}  // namespace nw
