#pragma once
// Puts the engine's services into a runtime: the component types the scene format knows, the
// systems of the frame loop (physics, animation, audio, drawing), in their order, and the
// controls (content/controls.json).

namespace ashblade {

class Runtime;

struct EngineOptions {
  /// No window, no sound device (tests, CI, --headless).
  bool headless = true;
};

/// Registers the engine's component types and adds its systems. Call once per runtime, before
/// the first scene loads.
void installEngine(Runtime& runtime, const EngineOptions& options = {});

}  // namespace ashblade
