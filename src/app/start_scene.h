#pragma once
// Picks the first scene: by name, build index or file, or build index 0.

#include <optional>
#include <string>

namespace ashblade {

class Runtime;

bool loadStartScene(Runtime& runtime, const std::optional<std::string>& which, std::string& error);

}  // namespace ashblade
