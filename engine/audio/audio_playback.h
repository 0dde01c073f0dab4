// Frame step 9 for sound state: non-looping sources advance their playhead on real time, so a
// clip that has played out reads as stopped with or without a sound device.
#pragma once

namespace nw {

class World;
void AdvanceAudioPlayback(World& world, float seconds);

}  // namespace nw
