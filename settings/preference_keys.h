// Every preference key the game stores, with its type and the default every reader passes.
//
// Components never spell a key string themselves: they read and write through the constants here,
// so a typo cannot quietly create a second setting. Int and float keys are different C++ types, so
// ReadInt(kAudioVolume) does not compile. Key spellings are part of the save format; renaming one
// loses every player's stored value. ("Ilumination" is spelled that way on purpose.)
#pragma once

#include <array>
#include <limits>
#include <string_view>

#include "platform/prefs.h"

namespace nw::prefkeys {

enum class PrefType { Int, Float };

// The common shape, for code that walks every key. Int defaults are whole numbers.
struct PrefKey {
    std::string_view key;
    PrefType type;
    float defaultValue;
};

struct IntPrefKey {
    std::string_view key;
    int defaultValue;
    constexpr operator PrefKey() const {
        return {key, PrefType::Int, static_cast<float>(defaultValue)};
    }
};

struct FloatPrefKey {
    std::string_view key;
    float defaultValue;
    constexpr operator PrefKey() const { return {key, PrefType::Float, defaultValue}; }
};

inline constexpr FloatPrefKey kAudioVolume{"Assembly_Audio_Volume", 0.5f};
inline constexpr IntPrefKey kLanguage{"Assembly_Language", 0};
inline constexpr IntPrefKey kNpcZovozevaduLevel{"Assembly_NPC_Zovozevadu_Level", 0};
inline constexpr FloatPrefKey kPlayerSensitivity{"Assembly_Player_Sensitivity", 1.0f};
inline constexpr IntPrefKey kQualityAnisotropic{"Assembly_Quality_Anisotropic", 1};
inline constexpr IntPrefKey kQualityAutoOptimizer{"Assembly_Quality_Auto_Optimizer", 1};
inline constexpr FloatPrefKey kQualityDraw{"Assembly_Quality_Draw", 2.0f};
inline constexpr IntPrefKey kQualityEffectsFx{"Assembly_Quality_Effects_Fx", 0};
inline constexpr IntPrefKey kQualityIlumination{"Assembly_Quality_Ilumination", 10};
inline constexpr FloatPrefKey kQualityRenderScale{"Assembly_Quality_Render_Scale", 1.0f};
inline constexpr IntPrefKey kQualityShadows{"Assembly_Quality_Shadows", 2};
inline constexpr IntPrefKey kQualityTexture{"Assembly_Quality_Texture", 3};
inline constexpr IntPrefKey kRenderPostProcessing{"Assembly_Render_PostProcessing", 1};
inline constexpr IntPrefKey kRenderingFps{"Assembly_Rendering_FPS", 60};
inline constexpr IntPrefKey kResolutionScale{"Assembly_Resolution_Scale", 3};
inline constexpr IntPrefKey kSchemeController{"Assembly_Scheme_Controller", 1};
inline constexpr FloatPrefKey kUiScale{"Assembly_UI_Scale", 0.5f};

// The seventeen keys the game has always stored, sorted by key (byte order), the order the store
// writes them in; the keys added since are in kAdded below.
inline constexpr std::array<PrefKey, 17> kAll{
    kAudioVolume,
    kLanguage,
    kNpcZovozevaduLevel,
    kPlayerSensitivity,
    kQualityAnisotropic,
    kQualityAutoOptimizer,
    kQualityDraw,
    kQualityEffectsFx,
    kQualityIlumination,
    kQualityRenderScale,
    kQualityShadows,
    kQualityTexture,
    kRenderPostProcessing,
    kRenderingFps,
    kResolutionScale,
    kSchemeController,
    kUiScale,
};

// Keys added after the first seventeen, for the settings players of first-person games expect.
// The same form: "Assembly_" and capitalised words.
// The volume groups under the master volume, each 0..1; at 1 the mix is as it always was.
inline constexpr FloatPrefKey kAudioAmbienceVolume{"Assembly_Audio_Ambience_Volume", 1.0f};
inline constexpr FloatPrefKey kAudioEffectsVolume{"Assembly_Audio_Effects_Volume", 1.0f};
inline constexpr FloatPrefKey kAudioInterfaceVolume{"Assembly_Audio_Interface_Volume", 1.0f};
inline constexpr IntPrefKey kAudioMono{"Assembly_Audio_Mono", 0};
// Captions of the sounds that matter: off until asked for (see audio/captions.h); medium; a dim box.
inline constexpr IntPrefKey kAudioCaptions{"Assembly_Audio_Captions", 0};
inline constexpr IntPrefKey kAudioCaptionSize{"Assembly_Audio_Caption_Size", 1};          // 0 small, 1 medium, 2 large
inline constexpr IntPrefKey kAudioCaptionBackground{"Assembly_Audio_Caption_Background", 1};  // 0 none, 1 dim box
inline constexpr FloatPrefKey kPlayerFieldOfView{"Assembly_Player_Field_Of_View", 60.0f};
inline constexpr IntPrefKey kPlayerInvertLook{"Assembly_Player_Invert_Look", 0};
inline constexpr FloatPrefKey kPlayerLookDeadZone{"Assembly_Player_Look_Dead_Zone", 0.2f};
inline constexpr IntPrefKey kPlayerRunToggle{"Assembly_Player_Run_Toggle", 0};
inline constexpr IntPrefKey kPlayerVibration{"Assembly_Player_Vibration", 1};
inline constexpr IntPrefKey kRenderReduceFlashing{"Assembly_Render_Reduce_Flashing", 1};
inline constexpr FloatPrefKey kRenderStaticStrength{"Assembly_Render_Static_Strength", 1.0f};

// Sorted by key (byte order).
inline constexpr std::array<PrefKey, 14> kAdded{
    kAudioAmbienceVolume, kAudioCaptionBackground, kAudioCaptionSize,     kAudioCaptions,
    kAudioEffectsVolume,  kAudioInterfaceVolume,   kAudioMono,            kPlayerFieldOfView,
    kPlayerInvertLook,    kPlayerLookDeadZone,     kPlayerRunToggle,      kPlayerVibration,
    kRenderReduceFlashing, kRenderStaticStrength,
};

// Settings sliders hand over a float; the stored int is that value truncated toward zero
// (2.7 stores 2, -0.5 stores 0). Out-of-range values clamp and NaN stores 0, so a bad slider can
// never hit the undefined float-to-int conversion.
constexpr int SliderToStoredInt(float sliderValue) {
    if (sliderValue != sliderValue) {
        return 0;
    }
    // 2^31 is exact as a float; every float below it in magnitude truncates into int range.
    constexpr float kTwoTo31 = 2147483648.0f;
    if (sliderValue >= kTwoTo31) {
        return std::numeric_limits<int>::max();
    }
    if (sliderValue < -kTwoTo31) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(sliderValue);
}

inline int ReadInt(IntPrefKey key) { return Prefs::GetInt(key.key, key.defaultValue); }
inline float ReadFloat(FloatPrefKey key) { return Prefs::GetFloat(key.key, key.defaultValue); }
inline void WriteInt(IntPrefKey key, int value) { Prefs::SetInt(key.key, value); }
inline void WriteFloat(FloatPrefKey key, float value) { Prefs::SetFloat(key.key, value); }
inline void WriteSliderInt(IntPrefKey key, float sliderValue) {
    Prefs::SetInt(key.key, SliderToStoredInt(sliderValue));
}

}  // namespace nw::prefkeys
