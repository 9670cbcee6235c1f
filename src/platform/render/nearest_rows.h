#pragma once
// Which source row each row of a nearest-neighbour scaled draw shows, as the renderer itself picks
// them. Nearest scaling picks rows and columns independently, so an image scaled to W x H is the
// image scaled to W x (its own height) with its rows picked by this map: a large image (a level's
// backdrops) needs one prepared copy at its source height for every height it is drawn at, and it
// looks the same to the pixel. The map is found by drawing a one-pixel-wide probe whose rows hold
// their own numbers, so it is the renderer's rounding, not a guess at it.

#include <unordered_map>
#include <vector>

#include <SDL.h>

namespace ashblade {

class NearestRows {
 public:
  explicit NearestRows(SDL_Renderer* renderer) : renderer_(renderer) {}

  /// For each of the `to` rows of an image of `from` rows scaled to `to` rows, the source row it
  /// shows; nullptr when the renderer cannot draw the probe (the caller then scales as before).
  const std::vector<int>* map(int from, int to);

 private:
  bool probe(int from, int to, std::vector<int>& out);

  SDL_Renderer* renderer_;
  std::unordered_map<long long, std::vector<int>> maps_;  // key: from << 32 | to; empty: cannot
};

}  // namespace ashblade
