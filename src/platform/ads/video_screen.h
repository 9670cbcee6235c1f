#pragma once
// Draws the simulated video full-screen: a dark backdrop, stripes drifting across, a spinning coin
// bouncing along them, the placement name, the countdown (or the end card's line), a progress bar
// and the Skip or Close button.

#include "platform/ads/video_layout.h"
#include "platform/ads/video_playback.h"

namespace ashblade {

class Painter;

void drawVideoScreen(Painter& painter, const VideoPlayback& video, const VideoLayout& layout, bool testMode);

/// The line under the picture: "Reward in 3" / "Ends in 3" while it plays, then the end card's.
std::string countdownText(const VideoPlayback& video);
/// The sentence over a video: its placement's title, or one that says what it pays.
std::string titleText(const VideoPlayback& video);

}  // namespace ashblade
