#include "engine/render/render_module.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/png_writer.h"
#include "platform/rendering.h"

namespace nw {

RenderModule::RenderModule(RenderLinks links, RenderOptions options)
    : links_(links), options_(std::move(options)), catalog_(MeshDefinitions()), collector_(catalog_, links_.log) {
    windowedWidth_ = std::max(1, options_.width);
    windowedHeight_ = std::max(1, options_.height);
    running_ = Open();
    // From now on a resolution asked for waits for the next submit, which resizes the window.
    if (running_) links_.settings.immediateResolution = false;
}

RenderModule::~RenderModule() {
    if (context_) {
        // GL objects go while their context is still current.
        interface_.reset();
        post_.reset();
        renderer_.reset();
        target_.reset();
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    }
    if (window_) SDL_DestroyWindow(window_);
    if (running_) links_.settings.immediateResolution = true;
    // The video subsystem stays up until the process ends: quitting it unloads the GL driver,
    // and what the driver keeps until exit could then no longer be told apart from our own
    // leaks by the leak checker.
}

void RenderModule::Fail(std::string why) {
    problem_ = std::move(why);
    links_.log.Write(Log::Level::Warning, "drawing: " + problem_ + "; running without a window");
}

bool RenderModule::Open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail(std::string("no display (") + SDL_GetError() + ")");
        return false;
    }
    // The textures' pixels are made while the window and the context open.
    std::future<SurfaceTextures::Pixels> texturePixels = SurfaceTextures::BeginPixels();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the scene has its own depth texture
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (options_.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, options_.width), std::max(1, options_.height), flags);
    if (!window_) {
        Fail(std::string("no window (") + SDL_GetError() + ")");
        return false;
    }
    SetIcon();
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Fail(std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")");
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    if (epoxy_gl_version() < 33) {
        Fail("OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
             std::to_string(epoxy_gl_version() % 10));
        return false;
    }
    // No vsync: the main loop's frame limiter holds the target frame rate.
    SDL_GL_SetSwapInterval(0);
    renderer_ = std::make_unique<SceneRenderer>();
    renderer_->UseTexturePixels(std::move(texturePixels));
    std::string why;
    if (!renderer_->Init(catalog_, why)) {
        Fail(why);
        return false;
    }
    {
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const std::string renderer = name ? name : "";
        software_ = renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
                    renderer.find("swrast") != std::string::npos;
        if (software_) {
            SetSoftwareAnisotropy(options_.softwareAnisotropy);
            links_.log.Write(Log::Level::Info, "drawing: " + renderer +
                                                         " draws in software; anisotropic filtering is held to " +
                                                         std::to_string(static_cast<int>(options_.softwareAnisotropy)) + "x");
        }
    }
    target_ = std::make_unique<SceneTarget>();
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    post_ = std::make_unique<PostChain>();
    if (!post_->Init(why)) {
        Fail("image effects: " + why);
        return false;
    }
    interface_ = std::make_unique<UiPass>();
    if (!interface_->Init(why)) {
        Fail("interface: " + why);
        return false;
    }
    ReadDisplayModes();
    SyncDrawableSize();
    return true;
}

void RenderModule::SetIcon() {
    const int n = options_.iconSize;
    if (n <= 0 || options_.icon.size() != static_cast<size_t>(n) * static_cast<size_t>(n) * 4) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(options_.icon.data(), n, n, 32, n * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;  // a window without an icon is still a window
    SDL_SetWindowIcon(window_, icon);  // SDL keeps its own copy
    SDL_FreeSurface(icon);
}

void RenderModule::AllowScreenSaver(bool allowed) {
    if (!running_) return;
    if (allowed) {
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
    links_.log.Write(Log::Level::Info, allowed ? "desktop: the screensaver and idle sleep are allowed"
                                               : "desktop: the screensaver and idle sleep are held off");
}

void RenderModule::ReadDisplayModes() {
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    auto& list = links_.settings.resolutions;
    const int n = SDL_GetNumDisplayModes(display);
    if (n <= 0) return;  // keep what the settings had
    list.clear();
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
        auto same = std::find_if(list.begin(), list.end(),
                                 [&](const Screen::Resolution& r) { return r.width == m.w && r.height == m.h; });
        if (same != list.end()) {
            same->refreshRate = std::max(same->refreshRate, m.refresh_rate);  // one entry per size
        } else {
            list.push_back({m.w, m.h, m.refresh_rate});
        }
    }
    std::sort(list.begin(), list.end(), [](const Screen::Resolution& a, const Screen::Resolution& b) {
        return a.width * a.height != b.width * b.height ? a.width * a.height < b.width * b.height : a.width < b.width;
    });
}

void RenderModule::SyncDrawableSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    RenderSettings& s = links_.settings;
    s.width = std::max(1, w);
    s.height = std::max(1, h);
    s.fullScreen = (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void RenderModule::OnWindowResized(int width, int height) {
    if (!running_) return;
    (void)width;
    (void)height;
    SyncDrawableSize();  // the drawable size, which may differ from the window's on a dense screen
    SetCameraAspects();
}

void RenderModule::ToggleFullscreen() {
    if (!running_) return;
    RenderSettings& s = links_.settings;
    const bool full = (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
    // The new size now rather than when the window's events arrive: back to the window's
    // last size, or the desktop mode's size for borderless full screen.
    if (full) {
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        s.width = windowedWidth_;
        s.height = windowedHeight_;
    } else {
        windowedWidth_ = s.width;
        windowedHeight_ = s.height;
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &desktop) == 0) {
            s.width = desktop.w;
            s.height = desktop.h;
        }
    }
    s.width = std::max(1, s.width);
    s.height = std::max(1, s.height);
    s.fullScreen = !full;
    SetCameraAspects();
}

void RenderModule::ApplyResolutionRequest() {
    RenderSettings& s = links_.settings;
    if (!s.requestedResolution) return;
    const ResolutionRequest r = *s.requestedResolution;
    s.requestedResolution.reset();
    if (r.width <= 0 || r.height <= 0) return;
    if (r.fullScreen) {
        // A real mode change to the asked size, at the display's best rate for it.
        SDL_DisplayMode want{SDL_PIXELFORMAT_UNKNOWN, r.width, r.height, 0, nullptr}, got;
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
        if (!SDL_GetClosestDisplayMode(display, &want, &got)) got = want;
        SDL_SetWindowDisplayMode(window_, &got);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN);
        s.width = got.w;
        s.height = got.h;
        s.fullScreen = true;
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, r.width, r.height);
        windowedWidth_ = r.width;
        windowedHeight_ = r.height;
        s.width = r.width;
        s.height = r.height;
        s.fullScreen = false;
    }
    // SDL learns the new size from the window's events, which the device layer pumps; until
    // then the size asked for is the size drawn.
    SetCameraAspects();
}

void RenderModule::SetCameraAspects() {
    const float aspect = static_cast<float>(links_.settings.width) / static_cast<float>(links_.settings.height);
    for (Component* c : links_.world.ComponentsOfType(TypeIdOf<Camera>())) static_cast<Camera*>(c)->aspect = aspect;
}

void RenderModule::Present() {
    if (!presentPending_) return;
    presentPending_ = false;
    SDL_GL_SwapWindow(window_);
}

void RenderModule::Submit() {
    if (!running_) return;
    // Last frame's picture first: the swap waits for the rasteriser to finish it, which it has
    // done, or nearly, while this frame's update ran.
    Present();
    ++frame_;
    ApplyResolutionRequest();
    RenderSettings& s = links_.settings;
    const float aspect = static_cast<float>(s.width) / static_cast<float>(s.height);
    World& world = links_.world;
    SetCameraAspects();  // cameras of a newly loaded scene too

    drawCalls_ = 0;
    if (!collector_.PickCamera(world, aspect, view_)) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, s.width, s.height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    } else {
        collector_.CollectLights(world, view_, s.pixelLightCount,
                                 s.shadows != QualitySettings::ShadowQuality::Disable);
        collector_.CollectInstances(world, links_.assets, links_.poses, view_, s.lodBias);
        view_.fogEnd = collector_.FogEndWithinDrawnDistance(view_.fogStart, view_.fogEnd);
        const int maxSize = std::max(1, maxTextureSize_);
        const float scale = std::isfinite(s.renderScale) && s.renderScale > 0 ? s.renderScale : 1.0f;
        const int sw = std::clamp(static_cast<int>(std::lround(s.width * scale)), 1, maxSize);
        const int sh = std::clamp(static_cast<int>(std::lround(s.height * scale)), 1, maxSize);
        if (target_->Resize(sw, sh)) {
            const Clock& clock = links_.clock;
            drawCalls_ += renderer_->Draw(collector_, view_, s, *target_, static_cast<float>(clock.realtime));
            if (!lateProblemLogged_ && !renderer_->LateProblem().empty()) {
                lateProblemLogged_ = true;
                links_.log.Write(Log::Level::Error, "drawing: " + renderer_->LateProblem());
            }
            PostFrame f;
            f.sceneFramebuffer = target_->Framebuffer();
            f.sceneColor = target_->Color();
            f.sceneDepth = target_->Depth();
            f.sceneWidth = sw;
            f.sceneHeight = sh;
            f.targetFramebuffer = 0;
            f.targetWidth = s.width;
            f.targetHeight = s.height;
            std::memcpy(f.viewProjection, glm::value_ptr(view_.viewProjection), sizeof f.viewProjection);
            f.cameraPosition = {view_.eye.x, view_.eye.y, view_.eye.z};
            f.nearPlane = view_.nearPlane;
            f.farPlane = view_.farPlane;
            f.realTime = clock.realtime;
            f.deltaTime = clock.unscaledDeltaTime;
            f.frame = frame_;
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            post_->Run(view_.camera->GetGameObject(), f);
            drawCalls_ += post_->PassesLastFrame();
        }
    }
    // The interface over the finished picture, at the window's resolution: the static and the
    // render scale do not touch it.
    interfaceCalls_ = links_.interface ? interface_->Draw(*links_.interface, s.width, s.height) : 0;
    drawCalls_ += interfaceCalls_;

    if (keepFrames_) {
        const size_t row = static_cast<size_t>(s.width) * 4;
        rows_.resize(row * static_cast<size_t>(s.height));
        kept_.resize(rows_.size());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, rows_.data());
        for (int y = 0; y < s.height; ++y) {  // GL's rows start at the bottom
            std::memcpy(&kept_[static_cast<size_t>(y) * row], &rows_[static_cast<size_t>(s.height - 1 - y) * row], row);
        }
        keptWidth_ = s.width;
        keptHeight_ = s.height;
    }
    // Handed to the rasteriser now, so it shades the effects and the interface while the next
    // update runs; the swap itself waits for the next Submit.
    glFlush();
    presentPending_ = true;
    s.drawCallsLastFrame = drawCalls_;
}

bool RenderModule::SaveScreenshot(const std::string& path) {
    if (kept_.empty()) {
        problem_ = "screenshot: no picture kept (KeepFrames was not on for a drawn frame)";
        return false;
    }
    std::string why;
    if (!WritePng(path, kept_, keptWidth_, keptHeight_, why)) {
        problem_ = why;
        return false;
    }
    return true;
}

}  // namespace nw
