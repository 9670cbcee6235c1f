#pragma once
// The runtime context: owns the scene objects and every engine service, and runs the frame loop.
// Game code reaches it through Component::runtime() or, in class-wide helpers, Runtime::current().
// One Runtime stands for one run of the application: class-wide values start fresh with it.
//
// It is the engine's face and the owner of its parts, each in its own file: the object world
// (object_world.h: objects, components and their lifecycle), the frame loop (frame_loop.cpp),
// the content cache (content_cache.h), the layer names (layers.h) and the settings store, which
// the frame loop ticks. Its calls go to those parts; engine code that builds, loads or unloads
// objects uses world() directly.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/check.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/replay.h"
#include "platform/reflect/method_arg.h"
#include "platform/routine/routine_scheduler.h"
#include "platform/runtime/class_wide.h"
#include "platform/runtime/pointer_router.h"
#include "platform/runtime/runtime_system.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template.h"
#include "platform/settings/store_values.h"

namespace ashblade {

class ContentCache;
class Layers;
class ObjectWorld;
class SettingsStore;
class TemplateAsset;
class TypeRegistry;

enum class RunningPlatform { IPhonePlayer, Android, Other };

struct RuntimeDef {
  /// Folder that holds project.json, scenes, templates and media.
  std::filesystem::path contentDir = ASHBLADE_CONTENT_DIR;
  /// Folder of the settings store; empty: the user's data folder. Ignored when memoryStore is set.
  std::filesystem::path saveDir;
  /// Keep the settings store in memory only (tests that do not test persistence).
  bool memoryStore = false;
  std::uint64_t seed = 0x5eed;
  /// No window and no sound device.
  bool headless = true;
  TimeDef time;
  /// Frames a background scene load takes before it is ready (keeps loading deterministic).
  int backgroundLoadFrames = 6;
};

class Runtime {
 public:
  explicit Runtime(RuntimeDef def = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  /// The runtime of this process; throws MissingReference when none exists.
  static Runtime& current();
  static Runtime* currentOrNull();

  const RuntimeDef& def() const { return def_; }
  Log& log() { return log_; }
  Registry& registry() { return registry_; }
  Time& time() { return time_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  /// Where the mouse and each finger press, and what they hold.
  PointerRouter& pointers() { return pointers_; }
  TypeRegistry& types() { return *types_; }
  /// The saved values (get and set); what game code needs of the settings store.
  StoreValues& store() { return *storeValues_; }
  /// The whole settings store: its writes to disk, for the engine and tests.
  SettingsStore& settingsStore() { return *store_; }
  SceneManager& scenes() { return scenes_; }
  RoutineScheduler& routines() { return routines_; }
  template <class T>
  T& classWide() { return classWide_.get<T>(); }
  RunningPlatform platform() const { return RunningPlatform::Other; }
  /// Size of the drawing surface in pixels.
  Screen& screen() { return screen_; }

  // Systems.
  /// Adds the runtime's one system of class S; a second one is a programmer error (aborts).
  template <class S>
  S& addSystem(std::unique_ptr<S> system) {
    ASHBLADE_CHECK(!systemsByType_.contains(std::type_index(typeid(S))), "a runtime system is added twice");
    S& ref = *system;
    systemsByType_[std::type_index(typeid(S))] = system.get();
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class S>
  S* system() const {
    auto it = systemsByType_.find(std::type_index(typeid(S)));
    return it == systemsByType_.end() ? nullptr : static_cast<S*>(it->second);
  }
  const std::vector<std::unique_ptr<RuntimeSystem>>& systems() const { return systems_; }

  // Frame loop.
  void setClock(std::unique_ptr<FrameClock> clock) { clock_ = std::move(clock); }
  /// Runs one rendered frame lasting the clock's next frame time.
  void frame();
  /// Runs one rendered frame lasting `realSeconds`.
  void frame(double realSeconds);
  void runFrames(int count);
  /// Plays `replay` from the next frame on (events at their frame numbers).
  void setReplay(std::optional<Replay> replay) { replay_ = std::move(replay); }
  /// A replayed event cannot be carried out (it names an object or an action that does not
  /// exist): logs `message` (which names the replay's file and line) as an error and ends the
  /// run after this frame.
  void reportReplayFault(const std::string& message);
  /// Whether a replayed event could not be carried out.
  bool replayFailed() const { return replayFailed_; }
  /// Records every frame's input from now on.
  void startRecording() { recording_ = Replay{}; }
  const std::optional<Replay>& recording() const { return recording_; }
  /// Called at the end of every frame, after its objects are destroyed and before a quit
  /// requested in it runs the quit callbacks (state records over time); empty: none.
  void setFrameEndObserver(std::function<void(Runtime&)> observer) { frameEndObserver_ = std::move(observer); }

  // Application.
  /// Ends the application after this frame: runs every quit callback, then flushes the store.
  void quit();
  bool quitRequested() const { return quitRequested_; }
  /// Runs the quit callbacks and flushes the store once; called by quit() and the app on close.
  void shutdown();

  // Objects.
  /// A new empty, active, live object (a root unless `parent` is given).
  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  /// Clones a template at a world position and rotation; empty on a content error (logged).
  Ref<SceneObject> instantiate(const Template& what, const glm::vec3& position, const glm::quat& rotation);
  Ref<SceneObject> instantiate(const Template& what);
  /// Destroys the object and its descendants at the end of this frame, or `delaySeconds` of
  /// scaled time later.
  void destroy(SceneObject& object, float delaySeconds = 0);
  void destroy(const Ref<SceneObject>& object, float delaySeconds = 0);
  /// Keeps the object (and its descendants) alive across scene loads.
  void dontDestroyOnLoad(SceneObject& object);

  /// First component of class T on an active object, in scene order; empty when none.
  template <class T>
  Ref<T> findFirst() const {
    T* found = nullptr;
    visitActive([&](SceneObject& o) {
      if (!found) found = o.findComponent<T>();
      return found == nullptr;
    });
    return Ref<T>(found);
  }
  template <class T>
  std::vector<Ref<T>> findAll() const {
    std::vector<Ref<T>> out;
    visitActive([&](SceneObject& o) {
      for (auto& r : o.getComponents<T>()) out.push_back(r);
      return true;
    });
    return out;
  }
  /// First active object with this name / tag; empty when none.
  Ref<SceneObject> findByName(std::string_view name) const;
  Ref<SceneObject> findByTag(std::string_view tag) const;
  std::vector<Ref<SceneObject>> findAllByTag(std::string_view tag) const;
  /// Object by path of names from a root ("Canvas/Buttons/Jump"), active or not.
  Ref<SceneObject> findByPath(std::string_view path) const;
  /// Live root objects in scene order.
  const std::vector<SceneObject*>& liveRoots() const;
  /// Visits live active objects depth first; stop by returning false.
  void visitActive(const std::function<bool(SceneObject&)>& visit) const;
  void visitAll(const std::function<void(SceneObject&)>& visit) const;

  // Content.
  std::optional<int> layerByName(std::string_view name) const;
  std::string layerName(int layer) const;
  /// Loads a template file (content-relative) or returns the cached one; nullptr with `error` set.
  std::shared_ptr<const TemplateAsset> loadTemplate(const std::string& file, std::string& error);
  /// Reads a template file again (live reload): later clones use the new file. On an error the
  /// cached copy stays in use and `error` is set.
  bool reloadTemplate(const std::string& file, std::string& error);
  std::filesystem::path contentPath(const std::string& relative) const { return def_.contentDir / relative; }

  // Callback safety.
  /// Runs `body` as the callback `callback` of `component`; a missing reference or other error
  /// inside ends only that callback and is logged.
  template <class F>
  void invoke(Component& component, const char* callback, F&& body) {
    try {
      body();
    } catch (...) {
      reportCallbackError(component, callback, std::current_exception());
    }
  }
  /// Calls `callback` on every active and enabled component of `object`.
  void dispatch(SceneObject& object, const char* callback, const std::function<void(Component&)>& call);
  /// Calls a named operation without arguments on every component of `object` that has it
  /// (animation events); returns whether any component had it.
  bool sendMessage(SceneObject& object, std::string_view operation, const MethodArg& arg = {});
  void reportCallbackError(Component& component, const char* callback, std::exception_ptr error);

  // The engine's own parts (object_world.h, content_cache.h, layers.h).
  ObjectWorld& world() { return *world_; }
  const ObjectWorld& world() const { return *world_; }
  ContentCache& content() { return *content_; }
  Layers& layers() { return *layers_; }

 private:
  /// Makes `runtime` the current one; returns the one before.
  static Runtime* swapCurrent(Runtime* runtime);
  void dispatchPointerEvents();
  void endOfFrame();

  RuntimeDef def_;
  Runtime* previous_ = nullptr;
  Log log_;
  Registry registry_;
  Time time_;
  Random random_;
  Input input_;
  Screen screen_;
  std::unique_ptr<TypeRegistry> types_;
  ClassWideStore classWide_;
  std::unique_ptr<SettingsStore> store_;
  StoreValues* storeValues_ = nullptr;  // store_, seen as its values
  RoutineScheduler routines_{*this};
  SceneManager scenes_{*this};
  std::unique_ptr<FrameClock> clock_;
  std::vector<std::unique_ptr<RuntimeSystem>> systems_;
  std::unordered_map<std::type_index, RuntimeSystem*> systemsByType_;

  std::unique_ptr<ObjectWorld> world_;
  PointerRouter pointers_{*this};
  std::unique_ptr<ContentCache> content_;
  std::unique_ptr<Layers> layers_;

  std::optional<Replay> replay_;
  std::optional<Replay> recording_;
  std::function<void(Runtime&)> frameEndObserver_;
  bool quitRequested_ = false;
  bool replayFailed_ = false;
  bool shutDown_ = false;
  bool inFrame_ = false;
};

template <class T>
T& classWide() {
  return Runtime::current().classWide<T>();
}

}  // namespace ashblade
