// HTTP: one GET whose response body is read as text, observed from the main loop (the version
// check polls it from a waiting sequence). Implemented by engine/net/ on libcurl's multi
// interface, driven once per frame so that no frame ever waits on the network.
//
// This header is the service's home; its requests arrive with the online services.
#pragma once
