#pragma once
// Registers what the state dumps write of the game beyond reflected fields: the class-wide values
// (the level counter, the pause and next-level flags, the helmet flag, ...) and each enemy's
// behaviour state with its timers. Called by registerGameTypes.

namespace ashblade {

class Runtime;

void registerGameDumpValues(Runtime& runtime);

}  // namespace ashblade
