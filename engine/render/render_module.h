// The drawing backend: an engine module that owns the window and its OpenGL 3.3 core context,
// and once a frame (Submit, after all game logic) draws the main camera's view: the scene into
// an offscreen target at the render scale, then the camera's image effects scale it to the
// window, then the interface's canvases over it at the window's own resolution. It honours the quality settings from the next frame on, takes resolution requests at
// its submit, and keeps the screen state (size, full screen, the display's modes) in the render
// settings.
//
// Without a display it logs one line and does nothing, and the game runs on without a window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/clock.h"
#include "engine/core/engine_module.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/window_events.h"
#include "engine/render/mesh_catalog.h"
#include "engine/render/post/post_chain.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_targets.h"
#include "engine/render/scene_collector.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/ui_pass.h"

struct SDL_Window;

namespace nw {

class AnimationModule;
struct UiDrawList;

// What the drawing backend reads and writes.
struct RenderLinks {
    World& world;                  // what is drawn
    const Clock& clock;            // real time, for the wind and the image effects
    RenderSettings& settings;      // quality settings read; screen state and statistics written
    const AssetLibrary& assets;    // shared materials
    Log& log;
    const AnimationModule* poses;  // the rigs' bones (nullptr: every skinned body stands at rest)
    const UiDrawList* interface = nullptr;  // drawn over the picture (nullptr: no interface)
};

struct RenderOptions {
    int width = 1280;  // the plain window's size, pixels
    int height = 720;
    bool fullScreen = true;  // borderless full screen on the desktop's mode
    std::string title = "nightwood";
    // The window's icon: iconSize x iconSize RGBA pixels, rows from the top (empty: none).
    std::vector<uint8_t> icon;
    int iconSize = 0;
    // The most anisotropic filtering a software rasteriser (Mesa's llvmpipe, softpipe) gets when
    // it is forced on: there it turns some frames into seconds, so by default it stays off.
    float softwareAnisotropy = 1;
};

class RenderModule : public EngineModule, public WindowEvents {
public:
    RenderModule(RenderLinks links, RenderOptions options);
    ~RenderModule() override;
    RenderModule(const RenderModule&) = delete;
    RenderModule& operator=(const RenderModule&) = delete;

    bool Running() const { return running_; }
    const std::string& Problem() const { return problem_; }
    SDL_Window* Window() const { return window_; }

    // Draws the frame; the picture goes to the window at the next Submit (or Present, or scene
    // change), so that the rasteriser shades its last passes while the next update runs.
    void Submit() override;
    void Present() override;
    void BeforeSceneChange() override { Present(); }

    void OnWindowResized(int width, int height) override;
    void ToggleFullscreen() override;
    // Lets the desktop blank the screen and sleep when idle, or holds both off (SDL's default
    // with a window open is off).
    void AllowScreenSaver(bool allowed);

    // Keeps a copy of the next frames' pictures (as shown in the window) until switched off.
    void KeepFrames(bool keep) { keepFrames_ = keep; }
    // Writes the last kept picture as a PNG; false with Problem() set when there is none.
    bool SaveScreenshot(const std::string& path);
    const std::vector<uint8_t>& KeptPixels() const { return kept_; }  // RGBA, rows from the top
    int KeptWidth() const { return keptWidth_; }
    int KeptHeight() const { return keptHeight_; }

    int DrawCallsLastFrame() const { return drawCalls_; }
    // The offscreen scene's size in the last frame (the window's size times the render scale).
    int SceneWidthLastFrame() const { return target_ ? target_->Width() : 0; }
    int SceneHeightLastFrame() const { return target_ ? target_->Height() : 0; }
    int ShadowMapSizeLastFrame() const { return renderer_ ? renderer_->ShadowMapSizeInUse() : 0; }
    int LightsShadedLastFrame() const { return static_cast<int>(collector_.Lights().size()); }
    // The copies of a registered mesh's level drawn in the last frame (0 for no such mesh).
    int InstancesLastFrame(std::string_view mesh, int level = 0) const {
        const int slot = catalog_.Slot(mesh, level);
        return slot < 0 ? 0 : collector_.Count(slot);
    }
    int PostPassesLastFrame() const { return post_ ? post_->PassesLastFrame() : 0; }
    // The interface pass's draw calls in the last frame, and its texture uploads so far.
    int InterfaceDrawCallsLastFrame() const { return interfaceCalls_; }
    int InterfaceUploads() const { return interface_ ? interface_->Uploads() : 0; }
    // Whether the driver draws in software (then anisotropy is held to softwareAnisotropy).
    bool SoftwareRasteriser() const { return software_; }
    void SetSoftwareAnisotropy(float cap) {
        if (software_ && renderer_) renderer_->SetAnisotropyCap(cap);
    }
    float AnisotropyInUse() const { return renderer_ ? renderer_->Textures().AnisotropyInUse() : 1; }
    int TextureBaseLevelInUse() const { return renderer_ ? renderer_->Textures().BaseLevelInUse() : 0; }

private:
    bool Open();
    void SetIcon();
    void ReadDisplayModes();
    void ApplyResolutionRequest();
    void SyncDrawableSize();
    void SetCameraAspects();
    void Fail(std::string why);

    RenderLinks links_;
    RenderOptions options_;
    bool running_ = false;
    bool software_ = false;
    bool lateProblemLogged_ = false;
    std::string problem_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<PostChain> post_;
    std::unique_ptr<UiPass> interface_;
    MeshCatalog catalog_;  // the meshes registered when the renderer was made
    SceneCollector collector_;
    std::unique_ptr<SceneTarget> target_;
    int maxTextureSize_ = 0;
    int windowedWidth_ = 1, windowedHeight_ = 1;  // the plain window's size to return to
    ViewSetup view_;
    int drawCalls_ = 0;
    int interfaceCalls_ = 0;
    uint64_t frame_ = 0;
    bool keepFrames_ = false;
    bool presentPending_ = false;  // a drawn picture not yet swapped to the window
    std::vector<uint8_t> kept_, rows_;
    int keptWidth_ = 0, keptHeight_ = 0;
};

}  // namespace nw
