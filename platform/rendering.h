// What is drawn and how: materials and their named properties, cameras, lights and renderers.
// A material is shared by every object drawn with it, so writing "_MainColor" on it recolours all
// of its users.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/reflect.h"
#include "platform/scene.h"

namespace nw {

class Material : public Asset {
public:
    std::string shader = "standard";

    void SetColor(std::string_view property, Color c);
    // The colour property, or transparent black when the material has none of that name.
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float v);
    float GetFloat(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    const std::vector<std::pair<std::string, Color>>& Colors() const { return colors_; }
    const std::vector<std::pair<std::string, float>>& Floats() const { return floats_; }
    static void Reflect(TypeBuilder<Material>& t);

private:
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, float>> floats_;
};

// A camera draws the scene from its object: forward is +z, up is +y.
class Camera : public Component {
public:
    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.3f;  // metres
    float farClipPlane = 1000;   // metres
    float aspect = 16.0f / 9.0f; // width over height; the drawing backend sets it from the window
    int depth = 0;               // cameras draw in ascending depth; the highest is the main one
    Color backgroundColor{0.02f, 0.025f, 0.035f, 1};
    // Whether a world-space box lies (at least partly) inside the view volume.
    bool SeesBox(Vec3 center, Vec3 halfExtents) const;
    static void Reflect(TypeBuilder<Camera>& t);
};

class Light : public Component {
public:
    enum class Kind { Directional, Point, Spot };
    Kind lightType = Kind::Spot;  // not "type": scene files use that key for the component
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 30;       // metres (point and spot)
    float spotAngle = 50;   // degrees across the cone
    bool shadows = false;
    static void Reflect(TypeBuilder<Light>& t);
};

// Draws a mesh with a material. Its bounds (in the object's local space) decide whether a camera
// sees it; the engine sets the visible flag once per frame, after the frame's work, from every
// enabled camera on an active object (inside the view volume and nearer than its far plane).
class MeshRenderer : public Component {
public:
    std::string mesh;             // the name of a generated mesh ("cube", "tree", "figure", ...)
    Material* material = nullptr;
    Vec3 boundsCenter;            // local space
    Vec3 boundsSize = Vec3::One();
    bool castShadows = true;

    bool IsVisible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }  // the engine's visibility pass
    static void Reflect(TypeBuilder<MeshRenderer>& t);

private:
    bool visible_ = false;
};

// A mesh deformed by a skeleton, with blend-shape weights (0..100) such as a face distortion.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    std::vector<float> blendShapeWeights;
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;
    static void Reflect(TypeBuilder<SkinnedMeshRenderer>& t);
};

// A terrain's drawing: the ground mesh comes from the TerrainCollider on the same object; grass
// and other detail objects are drawn out to `detailObjectDistance`.
class Terrain : public Component {
public:
    float detailObjectDistance = 80;  // metres
    // How worn the ground is, on a grid of `wearResolution` x `wearResolution` samples spread
    // over the terrain's width and depth (row by row from its origin; 0 untouched .. 1 bare
    // earth): paths show as trodden soil, and grass does not grow on them. Empty: no wear.
    int wearResolution = 0;
    std::vector<float> wear;
    static void Reflect(TypeBuilder<Terrain>& t);
};

// The scene's night: the light that reaches everywhere and the distance fog, whose colour is the
// main camera's background. Without one in the scene the defaults below apply.
class RenderEnvironment : public Component {
public:
    Color ambientColor{0.03f, 0.035f, 0.05f, 1};
    float fogStart = 5;         // metres from the camera where the fog begins
    float fogEnd = 60;          // metres where it hides everything
    float starBrightness = 1;   // 0 no stars
    // Mist lying on the ground: its density (per metre, at the ground; 0 none), the height over
    // which it thins to a third (metres above the terrain, or above y = 0 without one) and its
    // colour.
    float groundFogDensity = 0;
    float groundFogHeight = 1.5f;
    Color groundFogColor{0.05f, 0.06f, 0.08f, 1};
    static void Reflect(TypeBuilder<RenderEnvironment>& t);
};

// What the drawing backend drew in the last frame; 0 without a window.
namespace RenderStats {
int DrawCalls();
}  // namespace RenderStats

// The global quality settings the drawing backend honours from the next frame on.
namespace QualitySettings {
enum class AnisotropicFiltering { Disable = 0, Enable = 1, ForceEnable = 2 };
enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };
enum class ShadowResolution { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };

AnisotropicFiltering GetAnisotropicFiltering();
void SetAnisotropicFiltering(AnisotropicFiltering mode);
// Scales the distances at which trees and rocks simplify and vanish (2 draws them twice as far).
float LodBias();
void SetLodBias(float bias);
// How many lights are shaded per pixel (the brightest first); the rest are left out.
int PixelLightCount();
void SetPixelLightCount(int count);
ShadowQuality Shadows();
void SetShadows(ShadowQuality quality);
ShadowResolution GetShadowResolution();
void SetShadowResolution(ShadowResolution resolution);
// Textures are sampled from this mipmap level on: 0 full resolution, 1 half, 2 quarter, 3 eighth.
int MasterTextureLimit();
void SetMasterTextureLimit(int limit);
// The scene is drawn at this fraction of the window's size and scaled up (0.2..2 in practice).
float ResolutionScalingFixedDPIFactor();
void SetResolutionScalingFixedDPIFactor(float factor);
}  // namespace QualitySettings

namespace Screen {
struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;  // hertz
};
// The display's full-screen modes, from the lowest resolution to the highest.
std::span<const Resolution> Resolutions();
void SetResolution(int width, int height, bool fullScreen);
int Width();   // of the window, pixels
int Height();
bool FullScreen();
}  // namespace Screen

template <>
struct EnumNames<Light::Kind> {
    static constexpr std::array names{"Directional", "Point", "Spot"};
};

}  // namespace nw
