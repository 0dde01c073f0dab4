// The effect passes in their fixed order. Each pass is skipped when it would leave the picture
// as it is (effect off, zero strength, equal refractions, no drops, sun behind the camera), and
// the last pass that runs draws straight into the target at the target's size. With no pass
// left, one scaled blit copies the scene.
#include "engine/render/post/post_chain.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/render/post/glitch_planner.h"
#include "engine/render/post/lens_rain_drops.h"
#include "engine/render/gl_program.h"
#include "engine/render/post/post_shaders.h"
#include "engine/render/post/post_targets.h"
#include "platform/effects.h"
#include "platform/scene.h"

namespace nw {
namespace {

static_assert(LensRainDrops::kMaxDrops <= post_shaders::kRainDrops);
static_assert(GlitchPlan::kMaxBlocks == post_shaders::kGlitchBlocks);
static_assert(GlitchPlan::kMaxBands == post_shaders::kGlitchBands);

enum class Pass { Chromatic, SunShafts, LensRain, Noise, Glitch };
constexpr int kPassKinds = 5;
// The strongest noise the static drives; anything above draws the same.
constexpr float kNoiseFull = 10;
// Eased down, the multiplier approaches 0 without reaching it; below this the grain moves the
// picture by less than an 8-bit step and the pass is skipped.
constexpr float kNoiseVisible = 0.02f;
// The texture unit the sun shafts' half-size light is read from.
constexpr int kShaftsUnit = 2;

template <class T>
const T* Active(const GameObject& o) {
    const T* c = o.GetComponent<T>();
    return c && c->IsActiveAndEnabled() ? c : nullptr;
}

// The channels' radial scales, relative to the largest refraction: (nearly) equal refractions leave
// the picture unscaled (the rested 0.9 look shows no fringes and no zoom), a refraction of 1 beside
// smaller ones stays put, and no channel ever samples beyond the picture's edge.
bool ChromaticScales(const ChromaticAberration& c, float out[3]) {
    const float r = c.redRefraction, g = c.greenRefraction, b = c.blueRefraction;
    if (!std::isfinite(r) || !std::isfinite(g) || !std::isfinite(b)) return false;
    const float top = std::max({r, g, b});
    // Eased refractions creep towards each other without ever meeting; below this spread the
    // fringes are under a pixel and the pass is not worth drawing.
    constexpr float kVisibleSpread = 5e-4f;
    if (!(top > 0) || top - std::min({r, g, b}) < kVisibleSpread) return false;
    out[0] = std::max(r, 0.0f) / top;
    out[1] = std::max(g, 0.0f) / top;
    out[2] = std::max(b, 0.0f) / top;
    return true;
}

struct SunOnScreen {
    float uv[2] = {};
    float fade = 0;
};

// Where the sun lands in picture coordinates; false when it is behind the camera or too far off
// the picture for its shafts to reach in.
bool ProjectSun(const float m[16], Vec3 p, SunOnScreen& out) {
    const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    if (!(w > 1e-5f)) return false;
    out.uv[0] = x / w * 0.5f + 0.5f;
    out.uv[1] = y / w * 0.5f + 0.5f;
    const float outside = std::max({-out.uv[0], out.uv[0] - 1, -out.uv[1], out.uv[1] - 1, 0.0f});
    out.fade = 1 - std::clamp((outside - 0.2f) / 0.6f, 0.0f, 1.0f);
    return out.fade > 0;
}

// The effects the camera carries this frame and what the passes need of them.
struct Effects {
    const ChromaticAberration* chromatic = nullptr;
    const SunShafts* shafts = nullptr;
    const LensRain* rain = nullptr;
    const NoiseAndGrain* noise = nullptr;
    const Glitch* glitch = nullptr;
    float chromaticScale[3] = {};
    SunOnScreen sun;
};


}  // namespace

struct PostChain::Impl {
    GlProgram chromatic, sunLight, sunShafts, lensRain, noise, glitch;
    struct {
        int scale;
    } chromaticU{};
    struct {
        int sun, aspect, nearPlane, farPlane;
    } sunLightU{};
    struct {
        int tint, fade;
    } sunU{};
    struct {
        int drops, dropCount, aspect;
    } rainU{};
    struct {
        int strength, grain, pictureSize, frame, barPhase;
    } noiseU{};
    struct {
        int pictureSize, tearAmount, tearDensity, tearRows, seed, blockCount, blocks, blockShift, bandCount, bands,
            flash, roll, safe;
    } glitchU{};
    unsigned vao = 0;
    unsigned linearSampler = 0;
    unsigned depthSampler = 0;
    bool ready = false;
    // Binds a pass's program and sets its uniforms for this frame.
    void Use(Pass pass, const Effects& e, const PostFrame& f);
    // Marches the sun shafts' light into the half-size target; false when it cannot be made.
    bool MarchShafts(const Effects& e, const PostFrame& f);
    PostTargets targets;
    LensRainDrops rain;
    GlitchPlanner glitchPlanner;
    float rainUniforms[post_shaders::kRainDrops * 4] = {};

    ~Impl() {
        if (vao != 0) glDeleteVertexArrays(1, &vao);
        if (linearSampler != 0) glDeleteSamplers(1, &linearSampler);
        if (depthSampler != 0) glDeleteSamplers(1, &depthSampler);
    }
};

PostChain::PostChain() : impl_(std::make_unique<Impl>()) {}
PostChain::~PostChain() = default;

bool PostChain::Init(std::string& problem) {
    Impl& m = *impl_;
    if (m.ready) return true;
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major < 3 || (major == 3 && minor < 3)) {
        problem = "the image effects need OpenGL 3.3, the context offers " + std::to_string(major) + "." +
                  std::to_string(minor);
        return false;
    }
    namespace s = post_shaders;
    if (!m.chromatic.Build("chromatic aberration", s::kFullScreenVertex, s::kChromaticFragment, problem) ||
        !m.sunLight.Build("sun shafts' light", s::kFullScreenVertex, s::kSunShaftsLightFragment, problem) ||
        !m.sunShafts.Build("sun shafts", s::kFullScreenVertex, s::kSunShaftsFragment, problem) ||
        !m.lensRain.Build("lens rain", s::kFullScreenVertex, s::kLensRainFragment, problem) ||
        !m.noise.Build("noise and grain", s::kFullScreenVertex, s::kNoiseFragment, problem) ||
        !m.glitch.Build("glitch", s::kFullScreenVertex, s::kGlitchFragment, problem)) {
        return false;
    }
    // Every pass reads its picture from unit 0 and depth (if at all) from unit 1.
    for (const GlProgram* p : {&m.chromatic, &m.sunLight, &m.sunShafts, &m.lensRain, &m.noise, &m.glitch}) {
        p->Use();
        glUniform1i(p->Uniform("src"), 0);
        glUniform1i(p->Uniform("depth"), 1);
    }
    m.sunShafts.Use();
    glUniform1i(m.sunShafts.Uniform("shafts"), kShaftsUnit);
    glUseProgram(0);
    m.chromaticU = {m.chromatic.Uniform("scale")};
    m.sunLightU = {m.sunLight.Uniform("sun"), m.sunLight.Uniform("aspect"), m.sunLight.Uniform("nearPlane"),
                   m.sunLight.Uniform("farPlane")};
    m.sunU = {m.sunShafts.Uniform("tint"), m.sunShafts.Uniform("fade")};
    m.rainU = {m.lensRain.Uniform("drops"), m.lensRain.Uniform("dropCount"), m.lensRain.Uniform("aspect")};
    m.noiseU = {m.noise.Uniform("strength"), m.noise.Uniform("grain"), m.noise.Uniform("pictureSize"),
                m.noise.Uniform("frame"), m.noise.Uniform("barPhase")};
    const GlProgram& g = m.glitch;
    m.glitchU = {g.Uniform("pictureSize"), g.Uniform("tearAmount"), g.Uniform("tearDensity"), g.Uniform("tearRows"),
                 g.Uniform("seed"),        g.Uniform("blockCount"), g.Uniform("blocks"),      g.Uniform("blockShift"),
                 g.Uniform("bandCount"),   g.Uniform("bands"),      g.Uniform("flash"),
                 g.Uniform("roll"),        g.Uniform("safe")};

    glGenVertexArrays(1, &m.vao);
    glGenSamplers(1, &m.linearSampler);
    glSamplerParameteri(m.linearSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(m.linearSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(m.linearSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(m.linearSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenSamplers(1, &m.depthSampler);
    glSamplerParameteri(m.depthSampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(m.depthSampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(m.depthSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(m.depthSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(m.depthSampler, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    m.ready = true;
    return true;
}

void PostChain::Impl::Use(Pass pass, const Effects& e, const PostFrame& f) {
    const float aspect = static_cast<float>(f.sceneWidth) / static_cast<float>(f.sceneHeight);
    const float pictureSize[2] = {static_cast<float>(f.sceneWidth), static_cast<float>(f.sceneHeight)};
    switch (pass) {
        case Pass::Chromatic:
            glUseProgram(chromatic.Id());
            glUniform3fv(chromaticU.scale, 1, e.chromaticScale);
            break;
        case Pass::SunShafts: {
            glUseProgram(sunShafts.Id());
            const Color c = e.shafts->sunColor;
            const float k = e.shafts->intensity;
            glUniform3f(sunU.tint, c.r * k, c.g * k, c.b * k);
            glUniform1f(sunU.fade, e.sun.fade);
            break;
        }
        case Pass::LensRain: {
            glUseProgram(lensRain.Id());
            const auto drops = rain.Drops();
            const int n = std::min(static_cast<int>(drops.size()), post_shaders::kRainDrops);
            for (int d = 0; d < n; ++d) {
                const RainDrop& r = drops[static_cast<size_t>(d)];
                float* u = &rainUniforms[d * 4];
                u[0] = r.x, u[1] = r.y, u[2] = r.radius, u[3] = std::min(r.speed * 2.0f, 1.0f);
            }
            glUniform4fv(rainU.drops, n, rainUniforms);
            glUniform1i(rainU.dropCount, n);
            glUniform1f(rainU.aspect, aspect);
            break;
        }
        case Pass::Noise: {
            glUseProgram(noise.Id());
            const float grain = std::isfinite(e.noise->grainSize) ? std::clamp(e.noise->grainSize, 1.0f, 64.0f) : 1;
            glUniform1f(noiseU.strength, std::min(e.noise->intensityMultiplier / kNoiseFull, 1.0f));
            glUniform1f(noiseU.grain, grain);
            glUniform2fv(noiseU.pictureSize, 1, pictureSize);
            glUniform1ui(noiseU.frame, static_cast<GLuint>(f.frame));
            // The hum bars roll up once every 2.2 s; only the phase goes to the shader, so a long
            // session keeps its precision.
            glUniform1f(noiseU.barPhase, static_cast<float>(std::fmod(f.realTime * 0.45, 1.0)));
            break;
        }
        case Pass::Glitch: {
            glUseProgram(glitch.Id());
            const GlitchPlan& p = glitchPlanner.Plan(e.glitch->intensity, e.glitch->safeFlashes, f.realTime);
            glUniform2fv(glitchU.pictureSize, 1, pictureSize);
            glUniform1f(glitchU.tearAmount, p.tearAmount);
            glUniform1f(glitchU.tearDensity, p.tearDensity);
            glUniform1f(glitchU.tearRows, p.tearRows);
            glUniform1ui(glitchU.seed, p.seed);
            glUniform1i(glitchU.blockCount, p.blockCount);
            glUniform4fv(glitchU.blocks, GlitchPlan::kMaxBlocks, &p.blocks[0][0]);
            glUniform1fv(glitchU.blockShift, GlitchPlan::kMaxBlocks, p.blockShift);
            glUniform1i(glitchU.bandCount, p.bandCount);
            glUniform4fv(glitchU.bands, GlitchPlan::kMaxBands, &p.bands[0][0]);
            glUniform1i(glitchU.flash, p.flash ? 1 : 0);
            glUniform1f(glitchU.roll, p.roll);
            glUniform1i(glitchU.safe, e.glitch->safeFlashes ? 1 : 0);
            break;
        }
    }
}

bool PostChain::Impl::MarchShafts(const Effects& e, const PostFrame& f) {
    if (!targets.EnsureHalf(f.sceneWidth, f.sceneHeight)) return false;  // made already this frame
    glBindFramebuffer(GL_FRAMEBUFFER, targets.HalfFramebuffer());
    glViewport(0, 0, targets.HalfWidth(), targets.HalfHeight());
    glUseProgram(sunLight.Id());
    glUniform2fv(sunLightU.sun, 1, e.sun.uv);
    glUniform1f(sunLightU.aspect, static_cast<float>(f.sceneWidth) / static_cast<float>(f.sceneHeight));
    glUniform1f(sunLightU.nearPlane, f.nearPlane);
    glUniform1f(sunLightU.farPlane, f.farPlane);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glActiveTexture(GL_TEXTURE0 + kShaftsUnit);
    glBindTexture(GL_TEXTURE_2D, targets.HalfTexture());
    glBindSampler(kShaftsUnit, linearSampler);
    glActiveTexture(GL_TEXTURE0);
    return true;
}

// The passes that would change the picture this frame, in their fixed order; their count.
namespace {
int PlanPasses(bool ready, const Effects& e, const PostFrame& f, int rainDrops, Effects& planned,
                      Pass (&passes)[kPassKinds]) {
    planned = e;
    int count = 0;
    if (!ready) return 0;
    if (e.chromatic && ChromaticScales(*e.chromatic, planned.chromaticScale)) passes[count++] = Pass::Chromatic;
    const Transform* sunTransform = e.shafts ? e.shafts->sunTransform.Get() : nullptr;
    const float shaftStrength =
        e.shafts ? std::max({e.shafts->sunColor.r, e.shafts->sunColor.g, e.shafts->sunColor.b}) * e.shafts->intensity
                 : 0;
    // Without depth there is no telling sky from trees: no shafts rather than shafts through everything.
    const bool sunUsable = sunTransform && f.sceneDepth != 0 && shaftStrength > 0;
    if (sunUsable && ProjectSun(f.viewProjection, sunTransform->Position(), planned.sun)) {
        passes[count++] = Pass::SunShafts;
    }
    if (rainDrops > 0) passes[count++] = Pass::LensRain;
    if (e.noise && e.noise->intensityMultiplier >= kNoiseVisible) passes[count++] = Pass::Noise;
    if (e.glitch && e.glitch->intensity > 0) passes[count++] = Pass::Glitch;
    return count;
}
}  // namespace

void PostChain::Run(const GameObject& cameraObject, const PostFrame& f) {
    Impl& m = *impl_;
    passes_ = 0;
    if (f.sceneWidth <= 0 || f.sceneHeight <= 0 || f.targetWidth <= 0 || f.targetHeight <= 0) return;
    Effects found;
    found.chromatic = Active<ChromaticAberration>(cameraObject);
    found.shafts = Active<SunShafts>(cameraObject);
    found.rain = Active<LensRain>(cameraObject);
    found.noise = Active<NoiseAndGrain>(cameraObject);
    found.glitch = Active<Glitch>(cameraObject);

    // The drops run on even when no pass draws them this frame, and vanish with the effect.
    if (found.rain) {
        m.rain.Step(found.rain->IsPlaying(), f.deltaTime);
    } else {
        m.rain.Clear();
    }

    Pass passes[kPassKinds];
    Effects e;
    int count = PlanPasses(m.ready, found, f, m.rain.Count(), e, passes);
    if (count > 1 && !m.targets.Ensure(f.sceneWidth, f.sceneHeight)) count = 0;

    // The blit obeys scissor and colour mask too, so both paths start from the same state.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    // The shafts need their half-size target; without one they are left out rather than drawn
    // from stale light.
    bool shafts = std::find(passes, passes + count, Pass::SunShafts) != passes + count;
    if (shafts && !m.targets.EnsureHalf(f.sceneWidth, f.sceneHeight)) {
        count = static_cast<int>(std::remove(passes, passes + count, Pass::SunShafts) - passes);
        shafts = false;
    }

    if (count == 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, f.sceneFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, f.targetFramebuffer);
        glBlitFramebuffer(0, 0, f.sceneWidth, f.sceneHeight, 0, 0, f.targetWidth, f.targetHeight,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        passes_ = 1;
        return;
    }

    glBindVertexArray(m.vao);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, f.sceneDepth);
    glBindSampler(1, m.depthSampler);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, m.linearSampler);

    const int marched = shafts && m.MarchShafts(e, f) ? 1 : 0;

    unsigned source = f.sceneColor;
    for (int i = 0; i < count; ++i) {
        const bool last = i == count - 1;
        glBindFramebuffer(GL_FRAMEBUFFER, last ? f.targetFramebuffer : m.targets.Framebuffer(i));
        if (last) {
            glViewport(0, 0, f.targetWidth, f.targetHeight);
        } else {
            glViewport(0, 0, f.sceneWidth, f.sceneHeight);
        }
        glBindTexture(GL_TEXTURE_2D, source);
        m.Use(passes[i], e, f);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        source = m.targets.Texture(i);
    }

    // Sampler objects override texture parameters; leave none bound for the scene renderer.
    if (marched) {
        glActiveTexture(GL_TEXTURE0 + kShaftsUnit);
        glBindSampler(kShaftsUnit, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glBindSampler(0, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindSampler(1, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    passes_ = count + marched;
}

int PostChain::TargetAllocations() const { return impl_->targets.Allocations(); }
int PostChain::RainDrops() const { return impl_->rain.Count(); }

}  // namespace nw
