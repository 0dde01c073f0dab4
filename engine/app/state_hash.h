// A fingerprint of a run's state: every live object (name, tag, layer, activation, transform,
// and each component's type and enabled flag, in the world's order), the scheduler's pending
// calls and sequences, the preference store and the clocks. Two runs with the same seed and the
// same inputs must end with the same fingerprint; a run that drifts (an unseeded draw, an
// iteration over pointers, an uninitialised field) shows as a different one.
#pragma once

#include <cstdint>

namespace nw {

class Engine;

uint64_t StateHash(Engine& engine);

}  // namespace nw
