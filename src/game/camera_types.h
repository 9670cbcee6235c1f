#pragma once
// Registers the cameras and the sliding backdrop with the scene format.

namespace ashblade {

class Runtime;

void registerCameraTypes(Runtime& runtime);

}  // namespace ashblade
