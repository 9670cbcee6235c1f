#pragma once
// `--add FILE`: the objects of a scene file (or a Tiled map) are built into the scene running at
// start, beside its own objects, so that a check can place a probe (a trigger counter, a hero at
// a spot, an event) in a real level or the shop. They belong to that scene and go when it is
// unloaded; the file's scene settings (physics, camera) are not applied.

#include <string>

namespace ashblade {

class Runtime;

/// Builds and attaches the file's objects; false with `error` naming the file and what is wrong
/// (unreadable, malformed, an unknown component or template), in which case nothing is added.
bool addSceneObjects(Runtime& runtime, const std::string& file, std::string& error);

}  // namespace ashblade
