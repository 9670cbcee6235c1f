#pragma once
// Where a level is hard: `--heatmap FILE.png` samples the hero at every frame of a run (a replay,
// usually) and writes a picture of the level in which it spent the most time, with the time
// spent shaded over it (stronger where longer) and a cross where the hero died (a life was lost).
// Beside the picture goes FILE.json, the samples, so that tools/heatmap.py can add the runs of
// many replays into one picture (`--heatmap-add FILE.json`).
//
//   {"format": "ashblade-heatmap", "scene": "Level2", "cell": 0.5,
//    "cells": [[i, j, seconds], ...], "deaths": [[x, y], ...]}
//
// Cell (i, j) covers world x from i * cell to (i + 1) * cell, and y likewise.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "app/level_picture.h"

namespace ashblade {

class Runtime;

class HeatMap {
 public:
  static constexpr float kCell = 0.5f;

  /// One frame: where the hero is, and whether it lost a life since the last frame.
  void sample(Runtime& runtime);
  /// Adds an earlier run's samples (FILE.json); false with `error` naming the file and fault.
  bool merge(const std::filesystem::path& file, std::string& error);
  /// Writes the picture and its samples beside it; false with `error` set.
  bool write(Runtime& runtime, const std::filesystem::path& png, std::string& error) const;

 private:
  struct Scene {
    std::map<std::pair<int, int>, double> seconds;
    std::vector<glm::vec2> deaths;
    double total = 0;
    int framesSeen = 0;
    std::optional<LevelPicture> picture;
  };
  /// The scene with the most time spent in it; nullptr when the hero was never seen.
  const std::pair<const std::string, Scene>* busiest() const;

  std::map<std::string, Scene> scenes_;
  std::optional<int> lastLives_;
  glm::vec2 lastPosition_{0};
  std::string lastScene_;
  int lastLoads_ = -1;
};

}  // namespace ashblade
