/*
 * Registers the video clip as an asset and the player as a component.
 */
#include "engine/video/video_types.h"

#include "platform/reflect.h"
#include "platform/video.h"

namespace nw {

void RegisterVideoTypes(TypeRegistry& r) {
    r.RegisterAsset<VideoClip>("VideoClip", true);
    r.RegisterComponent<VideoPlayer>("VideoPlayer", true);
}

}  // namespace nw
