#pragma once
// Puts the rewarded videos and the volume page into the scene format.

namespace ashblade {

class Runtime;

void registerRewardsTypes(Runtime& runtime);

}  // namespace ashblade
