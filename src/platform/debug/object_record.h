#pragma once
// One object as the state dumps write it (docs/dump-format.md): name, path, tag, layer, active
// flags, world and local position, rotation (degrees about z and the quaternion), local and world
// scale, and each component with its reflected fields, plus what is not a field: an Animator's
// current state, tag and parameters, an AudioSource's playing flag, and the details the game
// registered (DumpRegistry).

#include <nlohmann/json.hpp>

namespace ashblade {

class DumpRegistry;
class SceneObject;

nlohmann::json objectRecord(SceneObject& object, const DumpRegistry* details);

}  // namespace ashblade
