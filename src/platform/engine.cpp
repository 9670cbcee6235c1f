/*
 * Fills a runtime in three stages: component types are registered by name, the systems are added
 * in frame order, and the control bindings are loaded if the content has them. The describe
 * functions below list, for a number of those types, the members that reflection exposes. Each
 * call on the builder returns something to chain on, so one statement describes a whole type.
 */
#include "platform/engine.h"

#include "platform/ads/ad_system.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/mixer_group_codec.h"
#include "platform/audio/mixer_ref_codec.h"
#include "platform/behaviours/event_counter.h"
#include "platform/behaviours/field_override.h"
#include "platform/behaviours/lifetime.h"
#include "platform/behaviours/rotator.h"
#include "platform/behaviours/trigger_counter.h"
#include "platform/input/action_map.h"
#include "platform/kit/kit_types.h"
#include "platform/physics/physics_types.h"
#include "platform/reflect/type_builder.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"

namespace ashblade {

void installEngine(Runtime& runtime, const EngineOptions& options) {
  TypeRegistry& types = runtime.types();
  // The string is the name the type is registered under. It is separate from the C++ class name,
  // so renaming the class does not require changing content that uses the string.
  types.add<Rotator>("Rotator");
  types.add<Lifetime>("Lifetime");
  types.add<TriggerCounter>("TriggerCounter");
  types.add<EventCounter>("EventCounter");
  types.add<FieldOverride>("FieldOverride");
  // The kit, and the UI further down, register their own types through the same registry, so a new
  // type of theirs belongs in those functions.
  registerKitTypes(types);
  types.add<Animator>("Animator");
  types.add<AudioSource>("AudioSource");
  types.add<Camera>("Camera");
  types.add<SpriteRenderer>("SpriteRenderer");
  registerUiTypes(types);
  installPhysics(runtime);  // first system: physics, then animation, audio, render, ui
  runtime.addSystem(std::make_unique<AnimationSystem>(runtime));
  // The sound device is wanted only when not headless. EngineOptions defaults to headless, so a
  // caller that passes no options gets an audio system without a device.
  runtime.addSystem(std::make_unique<AudioSystem>(runtime, AudioSystemDef{.useDevice = !options.headless}));
  runtime.addSystem(std::make_unique<RenderSystem>(runtime));
  runtime.addSystem(std::make_unique<UiSystem>(runtime));  // after the world: drawn over it, hit first
  runtime.addSystem(std::make_unique<AdSystem>(runtime));  // last: its overlay covers everything

  // What keys and gamepad buttons do: content/controls.json when the content has one; without it
  // every key is only itself.
  const std::filesystem::path controls = runtime.contentPath("controls.json");
  // A missing file is not an error: define is simply not called. This form of exists can throw if
  // the file system itself reports a failure.
  if (std::filesystem::exists(controls)) {
    std::string error;
    // The definitions are moved into the action map, so the loaded result must not be used
    // afterwards. A file that fails to load is logged and startup goes on without its bindings.
    if (auto actions = loadActionDefs(controls, error)) runtime.input().actionMap().define(std::move(*actions));
    else runtime.log().error(error);
  }
}

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
  // Volume and pitch are properties: reflection goes through their getter and setter, so whatever
  // the setter does also happens for values set by name. The plain fields are read and written
  // directly in the member.
  t.field("clip", &AudioSource::clip)
      .property("volume", &AudioSource::volume, &AudioSource::setVolume)
      .property("pitch", &AudioSource::pitch, &AudioSource::setPitch)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("group", &AudioSource::group)
      .field("unscaledTime", &AudioSource::unscaledTime)
      .method("Play", &AudioSource::play)
      .method("Stop", &AudioSource::stop);
}

void Camera::describe(TypeBuilder<Camera>& t) {
  // All of these are bound as data members, so a value set through reflection reaches the camera
  // without any setter running.
  t.field("orthographicSize", &Camera::orthographicSize)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("nearClip", &Camera::nearClip)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("depth", &Camera::depth)
      .field("isMain", &Camera::isMain);
}

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
  // The exposed names are strings, and the compiler checks only the member pointer beside each
  // one. A mistyped name still builds.
  t.field("image", &SpriteRenderer::image)
      .field("source", &SpriteRenderer::source)
      .field("size", &SpriteRenderer::size)
      .field("pivot", &SpriteRenderer::pivot)
      .field("color", &SpriteRenderer::color)
      .field("flipX", &SpriteRenderer::flipX)
      .field("flipY", &SpriteRenderer::flipY)
      .field("sortingOrder", &SpriteRenderer::sortingOrder);
}

void Animator::describe(TypeBuilder<Animator>& t) {
  // Only these three members are exposed as fields. The current state and the parameters are not
  // among them, which is why the object record adds them separately.
  t.field("controller", &Animator::controller).field("speed", &Animator::speed).field("sprite", &Animator::sprite);
}

void EventCounter::describe(TypeBuilder<EventCounter>& t) {
  // The field "count" and the method "Count" differ only in case, so lookups by name must keep the
  // case exact.
  t.field("display", &EventCounter::display)
      .field("label", &EventCounter::label)
      .field("count", &EventCounter::count)
      .method("Count", &EventCounter::Count)
      .method("Reset", &EventCounter::Reset)
      .method("Choose", &EventCounter::Choose);
}

void FieldOverride::describe(TypeBuilder<FieldOverride>& t) {
  // All four are plain fields with no methods, so nothing here can be called by name.
  t.field("target", &FieldOverride::target)
      .field("component", &FieldOverride::component)
      .field("field", &FieldOverride::field)
      .field("value", &FieldOverride::value);
}

void Lifetime::describe(TypeBuilder<Lifetime>& t) { t.field("seconds", &Lifetime::seconds); }

void Rotator::describe(TypeBuilder<Rotator>& t) { t.field("degreesPerSecond", &Rotator::degreesPerSecond); }

void TriggerCounter::describe(TypeBuilder<TriggerCounter>& t) {
  // Shares the field names "display", "label" and "count" with EventCounter, but has no methods
  // bound.
  t.field("display", &TriggerCounter::display).field("label", &TriggerCounter::label).field("count", &TriggerCounter::count);
}

}  // namespace ashblade
