/*
 * Paints one frame of the simulated video, back to front, so that texts, progress bar and button
 * lie over the moving picture. Positions are worked out afresh from the video's elapsed seconds
 * and nothing is kept between frames, so the same time and layout give the same picture. The
 * wording and the button follow from the placement's definition and from whether the video has
 * ended.
 */
#include "platform/ads/video_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/painter.h"

namespace ashblade {

namespace {

constexpr Color kBackdrop{0.04f, 0.05f, 0.09f, 1};
constexpr Color kStripe{0.11f, 0.14f, 0.26f, 1};
constexpr Color kCoin{0.98f, 0.76f, 0.18f, 1};
constexpr Color kCoinEdge{0.78f, 0.52f, 0.08f, 1};
constexpr Color kCoinShine{1.0f, 0.95f, 0.7f, 1};
constexpr Color kText{0.95f, 0.95f, 0.97f, 1};
constexpr Color kButton{0.2f, 0.22f, 0.3f, 0.9f};
constexpr Color kProgress{0.98f, 0.76f, 0.18f, 1};

constexpr float kPi = 3.14159265f;

// Fills the part of `r` inside `clip`.
void fillClipped(Painter& p, Rect r, const Rect& clip, const Color& c) {
  // Intersects the two rectangles; without an overlap, an end falls at or before its start and
  // nothing is drawn.
  float x0 = std::max(r.x, clip.x), x1 = std::min(r.x + r.w, clip.x + clip.w);
  float y0 = std::max(r.y, clip.y), y1 = std::min(r.y + r.h, clip.y + clip.h);
  if (x1 > x0 && y1 > y0) p.fillRect({x0, y0, x1 - x0, y1 - y0}, c);
}

void drawStripes(Painter& p, const Rect& stage, float t) {
  const float period = 140, width = 60, speed = 90;
  // The offset wraps at one period, where the pattern repeats, so no jump shows. At t = 2 it is
  // 180 - 140 = 40. Starting one period to the left lets a stripe slide in over the left edge.
  float offset = std::fmod(t * speed, period);
  for (float x = stage.x - period + offset; x < stage.x + stage.w; x += period)
    fillClipped(p, {x, stage.y, width, stage.h}, stage, kStripe);
}

// A coin turning about its vertical axis while it bounces from side to side.
void drawCoin(Painter& p, const Rect& stage, float t) {
  if (stage.w <= 0 || stage.h <= 0) return;
  const float d = std::min(stage.h * 0.35f, 120.0f);
  float across = std::fmod(t / 3.0f, 2.0f);  // 0..2: there and back every 6 s
  // Folds the second half back: at 4.5 s across is 1.5 and side 0.5, halfway on the return trip.
  float side = across < 1 ? across : 2 - across;
  float cx = stage.x + d + (stage.w - 2 * d) * side;
  float bounce = std::fabs(std::sin(t * kPi * 1.2f));
  float bottom = stage.y + stage.h;
  // At bounce 0 the coin rests on the stage's bottom; at 1 it has risen 80% of the free height. A
  // stage 300 high gives d = 105 and a rise of 156 out of 195, so the top stays inside.
  float cy = bottom - d * 0.5f - bounce * (stage.h - d) * 0.8f;
  // The floor of 0.15 keeps a thin coin visible when it is turned edge-on.
  float halfW = d * 0.5f * std::max(0.15f, std::fabs(std::cos(t * 3.0f)));
  float halfH = d * 0.5f;
  // An octagon from three rectangles: a wide band, a tall band and the core.
  p.fillRect({cx - halfW, cy - halfH * 0.6f, 2 * halfW, halfH * 1.2f}, kCoinEdge);
  p.fillRect({cx - halfW * 0.6f, cy - halfH, halfW * 1.2f, 2 * halfH}, kCoinEdge);
  p.fillRect({cx - halfW * 0.8f, cy - halfH * 0.8f, halfW * 1.6f, halfH * 1.6f}, kCoin);
  p.fillRect({cx - halfW * 0.5f, cy - halfH * 0.6f, halfW * 0.3f, halfH * 0.5f}, kCoinShine);
}

void drawButton(Painter& p, const Rect& r, const char* label) {
  p.fillRect(r, kButton);
  p.outlineRect(r, kText, 2);
  p.drawText({label, r, r.h * 0.5f, kText, TextAlign::Center});
}

}  // namespace

std::string titleText(const VideoPlayback& video) {
  if (!video.def.title.empty()) return video.def.title;
  return video.def.rewarded ? "Watch to the end for your reward" : "A short video";
}

std::string countdownText(const VideoPlayback& video) {
  if (video.ended()) return video.def.rewarded ? "Reward earned" : "Thanks for watching";
  return (video.def.rewarded ? "Reward in " : "Ends in ") + std::to_string(video.secondsLeft());
}

void drawVideoScreen(Painter& p, const VideoPlayback& video, const VideoLayout& l, bool testMode) {
  const float t = static_cast<float>(video.elapsed);
  p.fillRect(l.screen, kBackdrop);
  drawStripes(p, l.stage, t);
  drawCoin(p, l.stage, t);

  std::string title = titleText(video) + (testMode ? " (test)" : "");
  p.drawText({title, l.title, l.title.h * 0.45f, kText, TextAlign::Left});
  p.drawText({countdownText(video), l.countdown, l.countdown.h * 0.5f, kText, TextAlign::Center});

  // The 1e-3 avoids dividing by zero for a video of no length. The clock runs on during the end
  // card, so the clamp holds the bar at full width.
  float shown = std::clamp(t / std::max(video.def.videoSeconds, 1e-3f), 0.0f, 1.0f);
  p.fillRect({0, l.screen.h - 6, l.screen.w * shown, 6}, kProgress);

  // A playing video that cannot be skipped gets no button, in step with the service's controlAt,
  // which then reports none there either.
  if (video.ended()) drawButton(p, l.button, "Close");
  else if (video.canSkip()) drawButton(p, l.button, "Skip");
}

}  // namespace ashblade
