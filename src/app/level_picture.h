#pragma once
// A picture of a whole level as it looks now: the world drawn without the UI through the main
// camera, moved and widened to take in every solid collider. Used as the backdrop of heat maps.

#include <memory>
#include <string>

#include <SDL.h>
#include <glm/glm.hpp>

namespace ashblade {

class Runtime;

struct LevelPicture {
  std::shared_ptr<SDL_Surface> pixels;  // RGBA
  /// World point at the picture's top-left corner, and pixels per world unit.
  glm::vec2 topLeft{0};
  float pixelsPerUnit = 1;

  glm::vec2 toPicture(glm::vec2 world) const {
    return {(world.x - topLeft.x) * pixelsPerUnit, (topLeft.y - world.y) * pixelsPerUnit};
  }

  /// Takes the picture; nullopt-like empty `pixels` with `error` set when there is no camera,
  /// no renderer or no collider to frame.
  static LevelPicture take(Runtime& runtime, std::string& error);
};

}  // namespace ashblade
