// Adverts, shaped like a mobile advertising SDK: initialisation with a completion callback,
// banner views of 320 x 50 for an ad-unit identifier at one of seven docking positions,
// interstitials that load, report loaded and show, and empty ad requests. Implemented by
// engine/ads/; its state is polled from the main loop.
//
// This header is the service's home; its types arrive with the online services.
#pragma once
