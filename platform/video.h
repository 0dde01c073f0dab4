// The video player: a component that takes a clip and plays it onto a texture the interface
// shows, its sound through the mix. Implemented by engine/video/ on FFmpeg's libavformat and
// libavcodec, decoding beside the main loop and handing frames over at the frame's start.
//
// This header is the service's home; its player arrives with the rules screen.
#pragma once
