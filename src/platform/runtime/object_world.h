#pragma once
// The object world: every scene object and component of a runtime, and their lifecycle. It is
// the one owner of the lifecycle flags of objects and components (created, started, enabled as
// notified, live, pending destruction, persistent): SceneObject and Component tell it what
// changed, and it runs the callbacks that follow. Engine code reaches it through
// Runtime::world(); game code uses the Runtime's object calls (createObject, instantiate,
// destroy, find...), which go here.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/handle.h"
#include "platform/core/ref.h"
#include "platform/reflect/method_arg.h"
#include "platform/runtime/callback_list.h"

namespace ashblade {

class Component;
class Log;
class Registry;
class RoutineScheduler;
class Runtime;
class SceneObject;
class Template;
class Time;

class ObjectWorld {
 public:
  explicit ObjectWorld(Runtime& runtime);
  ~ObjectWorld();
  ObjectWorld(const ObjectWorld&) = delete;
  ObjectWorld& operator=(const ObjectWorld&) = delete;

  // Objects (Runtime's calls of the same names come here).
  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  Ref<SceneObject> instantiate(const Template& what, const glm::vec3& position, const glm::quat& rotation);
  Ref<SceneObject> instantiate(const Template& what);
  void destroy(SceneObject& object, float delaySeconds = 0);
  void destroy(const Ref<SceneObject>& object, float delaySeconds = 0);
  void dontDestroyOnLoad(SceneObject& object);
  /// Some live object is marked for destruction and not destroyed yet. While none is, an object
  /// that is active in the hierarchy has no ancestor being destroyed either.
  bool anyDestroyPending() const { return markedForDestroy_ > 0; }

  // Finding.
  const std::vector<SceneObject*>& liveRoots() const { return roots_; }
  void visitActive(const std::function<bool(SceneObject&)>& visit) const;
  void visitAll(const std::function<void(SceneObject&)>& visit) const;
  Ref<SceneObject> findByName(std::string_view name) const;
  Ref<SceneObject> findByTag(std::string_view tag) const;
  std::vector<Ref<SceneObject>> findAllByTag(std::string_view tag) const;
  Ref<SceneObject> findByPath(std::string_view path) const;

  // Callbacks.
  void dispatch(SceneObject& object, const char* callback, const std::function<void(Component&)>& call);
  bool sendMessage(SceneObject& object, std::string_view operation, const MethodArg& arg = {});
  void reportCallbackError(Component& component, const char* callback, std::exception_ptr error);

  // Building and loading (the scene builder and the scene manager).
  /// A new object that is not yet part of the running world (no callbacks run).
  SceneObject& createDetached(std::string name);
  /// Forgets a detached object and its descendants (a build that failed).
  void destroyDetached(SceneObject& root);
  /// Makes built, detached root objects part of the running world (creation callbacks run).
  void attachRoots(const std::vector<SceneObject*>& roots);
  /// Unloads every non-persistent object now (scene change).
  void unloadSceneObjects();

  // What SceneObject and Component report.
  void componentAttached(Component& component);
  void objectActivated(SceneObject& object);
  void objectDeactivated(SceneObject& object);
  void componentEnabledChanged(Component& component);
  void objectParentChanged(SceneObject& object, SceneObject* oldParent);

  // The frame loop's steps.
  /// onStart for components active for the first time.
  void runStarts();
  enum class PerFrame { FixedUpdate, Update, LateUpdate };
  /// Calls the callback on every started, active and enabled component in creation order
  /// (components whose class has no own version of it are left out).
  void forEachStarted(PerFrame callback);
  /// Destroys the objects whose delay is over and those marked during the frame.
  void destroyDue();
  /// Drops the places of components destroyed this frame from the update order.
  void compact();
  /// onApplicationQuit of every active and enabled component.
  void applicationQuit();
  /// Deletes every object at once, without callbacks (the runtime's end).
  void clear();

 private:
  struct TimedDestroy {
    Handle object;
    double at;
  };
  /// Builds a detached clone of a template; nullptr (logged) on a content error.
  SceneObject* buildClone(const Template& what);
  void destroyNow(SceneObject& object);
  void forget(SceneObject& object);
  template <class F>
  void invoke(Component& component, const char* callback, F&& body);

  Runtime& runtime_;
  Registry& registry_;
  Log& log_;
  Time& time_;
  RoutineScheduler& routines_;
  std::unordered_map<const SceneObject*, std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
  CallbackList components_;              // every component, in creation order
  CallbackList notStarted_;              // onStart not run yet
  // What could make a component of notStarted_ startable (the scene's structure, enabled flags)
  // as it stood at the last pass of runStarts: while both hold still, no pass would start any.
  std::uint64_t enableChanges_ = 0;
  std::uint64_t startsStructure_ = static_cast<std::uint64_t>(-1);
  std::uint64_t startsEnables_ = static_cast<std::uint64_t>(-1);
  // By PerFrame: the started components (only those can run) minus those known to leave the
  // callback to the base class.
  CallbackList perFrame_[3];
  std::uint64_t nextOrder_ = 0;  // creation order of the next component attached
  std::vector<SceneObject*> destroyQueue_;
  std::size_t markedForDestroy_ = 0;  // objects with destroyPending_ that are not forgotten yet
  std::vector<TimedDestroy> timedDestroys_;
};

}  // namespace ashblade
