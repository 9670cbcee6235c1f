/*
 * Gathers how long the hero stays in each grid cell of a level and where lives are lost, then
 * draws this over a picture of the level. sample is called once a frame and files its counts under
 * the active scene's name; merge adds the counts of earlier runs to the same table. write picks
 * the scene with the most time among those that have a picture, saves its samples as JSON and then
 * paints the heat and the crosses. Pictures come only from sample, so a scene known from merged
 * files alone cannot be drawn.
 */
#include "app/heat_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "game/hero_sample.h"
#include "platform/core/content_json.h"
#include "platform/render/offscreen_canvas.h"
#include "platform/render/sdl_painter.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

namespace {
using Json = nlohmann::json;
// The picture is taken once the level has settled for a few frames.
constexpr int kPictureFrame = 3;
// About the time the hero takes to run through one cell.
constexpr double kPassSeconds = 0.05;

// Built from small squares stepped half a pixel along both diagonals; size is the reach from the
// centre along each axis.
void cross(Painter& painter, glm::vec2 at, float size, const Color& color, float thickness) {
  for (float t = -size; t <= size; t += 0.5f) {
    painter.fillRect({at.x + t - thickness * 0.5f, at.y + t - thickness * 0.5f, thickness, thickness}, color);
    painter.fillRect({at.x + t - thickness * 0.5f, at.y - t - thickness * 0.5f, thickness, thickness}, color);
  }
}
}  // namespace

void HeatMap::sample(Runtime& runtime) {
  const std::string scene = runtime.scenes().activeScene().name;
  const int loads = runtime.scenes().loadCount();
  std::optional<HeroSample> hero = heroSample(runtime);
  // A new scene (or the same one loaded again) starts a new count of lives.
  if (loads != lastLoads_) lastLives_.reset();
  lastLoads_ = loads;
  if (!hero) return;
  Scene& s = scenes_[scene];
  // The death is placed at the position of the last sampled frame, as the hero may already have
  // been moved by the time the lower count shows. Frames without a hero leave the old count
  // standing, so a loss is still noticed when the hero reappears within the same load.
  if (lastLives_ && hero->lives < *lastLives_ && scene == lastScene_) s.deaths.push_back(lastPosition_);
  lastLives_ = hero->lives;
  lastPosition_ = hero->position;
  lastScene_ = scene;

  const double dt = runtime.time().deltaTime();
  // floor rather than a plain cast, which would round towards zero: x = -0.2 gives -0.4 and
  // belongs in cell -1, not in cell 0 together with x = 0.2.
  const std::pair<int, int> cell{static_cast<int>(std::floor(hero->position.x / kCell)),
                                 static_cast<int>(std::floor(hero->position.y / kCell))};
  s.seconds[cell] += dt;
  s.total += dt;
  // Counts only frames with a hero in them. The test is for equality, so a picture that fails is
  // logged once and not tried again, and busiest then passes the scene over.
  if (++s.framesSeen == kPictureFrame && !s.picture) {
    std::string error;
    LevelPicture picture = LevelPicture::take(runtime, error);
    if (picture.pixels)
      s.picture = std::move(picture);
    else
      runtime.log().warning("heat map of " + scene + ": " + error);
  }
}

bool HeatMap::merge(const std::filesystem::path& file, std::string& error) {
  std::string why;
  auto doc = loadContentJson(file, file.string(), why);
  const std::string where = "--heatmap-add: " + file.string() + ": ";
  if (!doc) {
    error = "--heatmap-add: " + why;
    return false;
  }
  try {
    if (doc->value("format", "") != "ashblade-heatmap") throw std::runtime_error("not heat map samples (expected \"format\": \"ashblade-heatmap\")");
    // Cells are stored as indices, so their place depends on the size: index 4 starts at x = 2
    // with cells of 0.5, but at x = 4 with cells of 1.
    if (doc->at("cell").get<double>() != kCell) throw std::runtime_error("cells of another size");
    Scene& s = scenes_[doc->at("scene").get<std::string>()];
    for (const Json& c : doc->at("cells")) {
      const double seconds = c.at(2).get<double>();
      if (!(seconds >= 0) || seconds > 1e7) throw std::runtime_error("a cell's seconds are out of range");
      s.seconds[{c.at(0).get<int>(), c.at(1).get<int>()}] += seconds;
      s.total += seconds;
    }
    for (const Json& d : doc->at("deaths")) s.deaths.push_back({d.at(0).get<float>(), d.at(1).get<float>()});
  } catch (const std::exception& e) {
    error = where + e.what();
    return false;
  }
  return true;
}

const std::pair<const std::string, HeatMap::Scene>* HeatMap::busiest() const {
  const std::pair<const std::string, Scene>* best = nullptr;
  // On equal totals the scene whose name sorts first wins. The result points into scenes_ and is
  // valid only while that entry exists.
  for (const auto& entry : scenes_)
    if (entry.second.picture && (!best || entry.second.total > best->second.total)) best = &entry;
  return best;
}

bool HeatMap::write(Runtime& runtime, const std::filesystem::path& png, std::string& error) const {
  const auto* busiest = this->busiest();
  if (!busiest) {
    error = "--heatmap: the hero was never seen in a level, so there is nothing to draw";
    return false;
  }
  const std::string& name = busiest->first;
  const Scene& scene = busiest->second;
  const LevelPicture& picture = *scene.picture;

  Json cells = Json::array(), deaths = Json::array();
  double most = 0;
  for (const auto& [cell, seconds] : scene.seconds) {
    cells.push_back({cell.first, cell.second, seconds});
    most = std::max(most, seconds);
  }
  for (glm::vec2 d : scene.deaths) deaths.push_back({d.x, d.y});
  std::filesystem::path data = png;
  data.replace_extension(".json");
  // The samples go out before any drawing, so they are on disk even when the picture fails below.
  std::ofstream out(data, std::ios::binary);
  out << Json{{"format", "ashblade-heatmap"}, {"scene", name}, {"cell", kCell}, {"cells", cells}, {"deaths", deaths}}.dump()
      << '\n';
  if (!out) {
    error = "--heatmap: cannot write the samples to " + data.string();
    return false;
  }

  try {
    OffscreenCanvas canvas(picture.pixels->w, picture.pixels->h);
    SDL_Renderer* r = canvas.renderer();
    SDL_Texture* backdrop = SDL_CreateTextureFromSurface(r, picture.pixels.get());
    if (backdrop) {
      SDL_RenderCopy(r, backdrop, nullptr, nullptr);
      SDL_DestroyTexture(backdrop);
    }
    SdlPainter painter(r, runtime.log(), SdlPainterDef{.contentDir = runtime.def().contentDir});
    // Dim the level a little, so that the heat stands out.
    painter.fillRect({0, 0, static_cast<float>(canvas.width()), static_cast<float>(canvas.height())}, {0, 0, 0, 0.25f});
    const float side = kCell * picture.pixelsPerUnit;
    for (const auto& [cell, seconds] : scene.seconds) {
      // World y grows upwards and picture y downwards, so a cell's top-left corner lies at the
      // upper edge, j + 1. With the picture's corner at world (0, 10) and 40 pixels per unit, cell
      // (4, 2) starts at world (2, 1.5), which is pixel (80, 340), and is 20 pixels wide.
      const glm::vec2 corner = picture.toPicture({cell.first * kCell, (cell.second + 1) * kCell});
      // On a log scale, so that a few seconds' wait does not wash out a path walked through.
      const float heat = static_cast<float>(std::log1p(seconds / kPassSeconds) / std::log1p(most / kPassSeconds));
      // Heat is 1 in the longest-visited cell, giving full red at opacity 0.9. If that cell has 5
      // s, one pass of 0.05 s gets log 2 / log 101 = 0.15, where a linear scale would give 0.01.
      painter.fillRect({corner.x, corner.y, side, side}, {1, 0.9f * (1 - heat), 0, 0.35f + 0.55f * heat});
    }
    for (glm::vec2 d : scene.deaths) {
      const glm::vec2 at = picture.toPicture(d);
      // The larger black cross goes first and shows as an outline around the red one.
      cross(painter, at, 12, Color::black(), 6);
      cross(painter, at, 11, {1, 0.1f, 0.1f, 1}, 3);
    }
    // snprintf cuts the text to fit, so a long scene name shortens the legend instead of
    // overrunning it.
    char legend[160];
    std::snprintf(legend, sizeof legend, "%s: %.1f s played, %zu deaths (crosses); yellow to red: longer (most in one spot: %.1f s)",
                  name.c_str(), scene.total, scene.deaths.size(), most);
    painter.fillRect({0, 0, static_cast<float>(canvas.width()), 34}, {0, 0, 0, 0.7f});
    painter.drawText({legend, {10, 0, static_cast<float>(canvas.width()) - 20, 34}, 20, Color::white(), TextAlign::Left});
    if (!canvas.savePng(png, error)) return false;
  } catch (const std::runtime_error& e) {
    error = std::string("--heatmap: ") + e.what();
    return false;
  }
  return true;
}

}  // namespace ashblade
