#pragma once
// How a Rigidbody2D moves: Dynamic bodies are moved by gravity, forces and contacts; Kinematic
// bodies only by their velocity and movePosition (contacts do not push them); Static bodies not at
// all. In content the type is written by name: "Dynamic", "Kinematic" or "Static".

#include <string>

namespace ashblade {

enum class BodyType { Dynamic, Kinematic, Static };

const char* toString(BodyType type);

}  // namespace ashblade
