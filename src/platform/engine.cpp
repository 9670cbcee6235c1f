#include "platform/engine.h"

#include "platform/ads/ad_system.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/behaviours/event_counter.h"
#include "platform/behaviours/field_override.h"
#include "platform/behaviours/lifetime.h"
#include "platform/behaviours/rotator.h"
#include "platform/behaviours/trigger_counter.h"
#include "platform/input/action_map.h"
#include "platform/kit/kit_types.h"
#include "platform/physics/physics_types.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"

namespace ashblade {

void installEngine(Runtime& runtime, const EngineOptions& options) {
  TypeRegistry& types = runtime.types();
  types.add<Rotator>("Rotator");
  types.add<Lifetime>("Lifetime");
  types.add<TriggerCounter>("TriggerCounter");
  types.add<EventCounter>("EventCounter");
  types.add<FieldOverride>("FieldOverride");
  registerKitTypes(types);
  types.add<Animator>("Animator");
  types.add<AudioSource>("AudioSource");
  types.add<Camera>("Camera");
  types.add<SpriteRenderer>("SpriteRenderer");
  registerUiTypes(types);
  installPhysics(runtime);  // first system: physics, then animation, audio, render, ui
  runtime.addSystem(std::make_unique<AnimationSystem>(runtime));
  runtime.addSystem(std::make_unique<AudioSystem>(runtime, AudioSystemDef{.useDevice = !options.headless}));
  runtime.addSystem(std::make_unique<RenderSystem>(runtime));
  runtime.addSystem(std::make_unique<UiSystem>(runtime));  // after the world: drawn over it, hit first
  runtime.addSystem(std::make_unique<AdSystem>(runtime));  // last: its overlay covers everything

  // What keys and gamepad buttons do: content/controls.json when the content has one; without it
  // every key is only itself.
  const std::filesystem::path controls = runtime.contentPath("controls.json");
  if (std::filesystem::exists(controls)) {
    std::string error;
    if (auto actions = loadActionDefs(controls, error)) runtime.input().actionMap().define(std::move(*actions));
    else runtime.log().error(error);
  }
}

}  // namespace ashblade
