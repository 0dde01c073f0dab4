// Decodes a PNG file from memory into 8-bit RGBA with libpng, refusing anything that is not a
// PNG, is damaged, or is larger than the caller allows (a served advert is never trusted).
#pragma once

#include <string>
#include <string_view>

#include "engine/ads/ad_creative.h"

namespace nw {

// False with `problem` set when `bytes` is not a PNG libpng reads whole, or either side of the
// picture is over `maxSide` pixels.
bool DecodePng(std::string_view bytes, int maxSide, PixelBuffer& out, std::string& problem);

}  // namespace nw
