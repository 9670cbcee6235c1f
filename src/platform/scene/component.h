#pragma once
// Base class of all components. The runtime calls the virtual callbacks below; their order within
// one rendered frame is:
//   1. onStart for components active for the first time (once each),
//   2. zero or more fixed steps: onFixedUpdate of all, then the physics step and its contact
//      callbacks (onTrigger*, onCollision*),
//   3. onUpdate of all, then timed routines, then animation (events and state hooks),
//   4. onLateUpdate of all,
//   5. drawing, then destruction of objects marked during the frame and any requested scene load.
// onCreate runs when the component's object first becomes active in the running world (at scene
// load, clone or activation); onEnable/onDisable whenever it becomes active-and-enabled or stops
// being so. Callbacks of inactive objects and disabled components are not called.
//
// Inside any callback an empty required reference (Ref::operator->) ends that callback; the
// runtime logs the component and callback, and the frame goes on.

#include <cstdint>
#include <string>

#include "platform/core/engine_object.h"
#include "platform/core/ref.h"
#include "platform/scene/scene_object.h"

namespace ashblade {

class Collider;
class ComponentType;
class Routine;
class Runtime;

class Component : public EngineObject {
 public:
  Component() = default;
  ~Component() override = default;

  SceneObject& object() const { return *object_; }
  Transform& transform() const { return object_->transform(); }
  Runtime& runtime() const { return object_->runtime(); }
  Ref<SceneObject> gameObjectRef() const { return Ref<SceneObject>(object_); }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

  /// Registered type, or nullptr for a component type not known to the scene format.
  const ComponentType* type() const { return type_; }
  /// Registered name, or the C++ class name.
  std::string typeName() const;

  template <class T>
  Ref<T> getComponent() const { return object_->getComponent<T>(); }
  template <class T>
  Ref<T> getComponentInChildren() const { return object_->getComponentInChildren<T>(); }
  template <class T>
  Ref<T> getComponentInParent() const { return object_->getComponentInParent<T>(); }

  /// Starts a timed routine owned by this component; its first pass runs at once. It is resumed
  /// by the frame loop while the owner is active, and ends when the owner is destroyed.
  void startRoutine(Routine routine);
  void stopAllRoutines();

  // Callbacks.
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onStart() {}
  // The base versions of the per-frame and contact callbacks note that the class has no own
  // version, so that the world and the physics stop calling them for this component.
  virtual void onFixedUpdate() { unusedCallbacks_ |= kNoFixedUpdate; }
  virtual void onUpdate() { unusedCallbacks_ |= kNoUpdate; }
  virtual void onLateUpdate() { unusedCallbacks_ |= kNoLateUpdate; }
  virtual void onTriggerEnter(Collider& /*other*/) { unusedCallbacks_ |= kNoTriggerEnter; }
  virtual void onTriggerStay(Collider& /*other*/) { unusedCallbacks_ |= kNoTriggerStay; }
  virtual void onTriggerExit(Collider& /*other*/) { unusedCallbacks_ |= kNoTriggerExit; }
  virtual void onCollisionEnter(Collider& /*other*/) { unusedCallbacks_ |= kNoCollisionEnter; }
  virtual void onCollisionStay(Collider& /*other*/) { unusedCallbacks_ |= kNoCollisionStay; }
  virtual void onCollisionExit(Collider& /*other*/) { unusedCallbacks_ |= kNoCollisionExit; }
  /// A pointer pressed this object / let go of it. With several fingers on one object, the press
  /// comes with the first and the release with the last.
  virtual void onPointerDown() {}
  virtual void onPointerUp() {}
  /// The pointer pressing this object moved (dragging a slider or a piece).
  virtual void onPointerDrag() {}
  /// True for objects that a finger holds only while it is over them, such as the on-screen game
  /// buttons: a finger sliding off lets go, and one sliding onto it presses it.
  virtual bool followsPointer() const { return false; }
  /// The component's sprite has left the view of every camera.
  virtual void onBecameInvisible() {}
  virtual void onApplicationQuit() {}
  /// The window gained (true) or lost (false) the focus, or the app went to the background.
  virtual void onApplicationFocus(bool /*focused*/) {}
  virtual void onDestroy() {}

  /// Callbacks whose base version notes that it ran (see unusedCallbacks).
  enum UnusedCallback : unsigned short {
    kNoFixedUpdate = 1 << 0,
    kNoUpdate = 1 << 1,
    kNoLateUpdate = 1 << 2,
    kNoTriggerEnter = 1 << 3,
    kNoTriggerStay = 1 << 4,
    kNoTriggerExit = 1 << 5,
    kNoCollisionEnter = 1 << 6,
    kNoCollisionStay = 1 << 7,
    kNoCollisionExit = 1 << 8,
  };
  /// The callbacks (UnusedCallback bits) this component's class is known to leave to the base
  /// class, which does nothing: known once the base version has been called once.
  unsigned short unusedCallbacks() const { return unusedCallbacks_; }

 private:
  friend class SceneObject;
  friend class ObjectWorld;
  friend class ComponentType;

  SceneObject* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;     // onCreate has run
  bool started_ = false;     // onStart has run
  bool enableNotified_ = false;  // onEnable ran more recently than onDisable
  unsigned short unusedCallbacks_ = 0;
  unsigned char inCallbackLists_ = 0;  // the object world's per-frame lists holding it, by bit
  std::uint64_t order_ = 0;            // its place in the object world's creation order
};

}  // namespace ashblade
