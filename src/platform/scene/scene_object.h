#pragma once
// A scene object: name, tag, layer, active flag, transform, parent and children, and components.
// The runtime owns every scene object; game code holds Ref<SceneObject> and never deletes one
// (it asks the runtime to destroy it at the end of the frame).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/engine_object.h"
#include "platform/core/ref.h"
#include "platform/scene/transform.h"

namespace ashblade {

class Component;
class Runtime;

// Starts on a cache line, so that what the frame reads of it (the flags and the transform's flags,
// the world matrix, the local values) lies on three lines rather than four, and the world matrix
// on one line rather than two.
class alignas(64) SceneObject : public EngineObject {
 public:
  SceneObject(Runtime& runtime, std::string name);
  ~SceneObject() override;

  Runtime& runtime() const { return runtime_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  /// Physics layer, 0 to 31.
  int layer() const { return layer_; }
  void setLayer(int layer) {
    layer_ = layer;
    ++layerVersion_;
  }
  /// Grows whenever the set of live, active objects or their components or order may have
  /// changed: a component attached, a parent changed, an object activated or deactivated (made
  /// live or destroyed included), an object deleted. Lists kept in scene order stay valid while
  /// it holds still.
  static std::uint64_t structureVersion() { return structureVersion_; }
  /// Grows whenever any object's layer is set.
  static std::uint64_t layerVersion() { return layerVersion_; }

  bool activeSelf() const { return activeSelf_; }
  /// Active itself and all its ancestors active, and part of the running world.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  /// Re-parents; with `keepWorld` the world position, rotation and scale are kept.
  /// A null parent makes it a root object.
  void setParent(SceneObject* parent, bool keepWorld = true);
  bool isDescendantOf(const SceneObject& other) const;
  /// A descendant by path of names separated by '/', e.g. "Body/Sword"; nullptr when absent.
  SceneObject* findChild(std::string_view path) const;
  /// Names from the root down, separated by '/'.
  std::string path() const;
  SceneObject& root();
  /// Grows whenever any object anywhere changes parent: systems that keep per-object hierarchy
  /// facts (depths, owners) look again only when it moved.
  static std::uint64_t hierarchyVersion() { return hierarchyVersion_; }
  /// Grows whenever a component is attached to any object (components only ever come, with
  /// their object they go): answers about which objects have what may be kept until it moves.
  static std::uint64_t componentVersion() { return componentVersion_; }

  /// Marked for destruction at the end of this frame.
  bool destroyPending() const { return destroyPending_; }
  /// Kept alive across scene loads.
  bool persistent() const { return persistent_; }

  Ref<SceneObject> ref() { return Ref<SceneObject>(this); }

  // Components.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* findComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  Ref<T> getComponent() const { return Ref<T>(findComponent<T>()); }
  template <class T>
  std::vector<Ref<T>> getComponents() const {
    std::vector<Ref<T>> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.emplace_back(t);
    return out;
  }
  /// First T on this object or, failing that, on its active descendants (depth first).
  template <class T>
  Ref<T> getComponentInChildren(bool includeInactive = false) const {
    if (T* t = findComponent<T>()) return Ref<T>(t);
    for (SceneObject* child : children_) {
      if (!includeInactive && !child->activeInHierarchy()) continue;
      if (Ref<T> r = child->getComponentInChildren<T>(includeInactive)) return r;
    }
    return {};
  }
  /// First T on this object or one of its ancestors.
  template <class T>
  Ref<T> getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* t = o->findComponent<T>()) return Ref<T>(t);
    return {};
  }
  /// Adds a component; when the object is live and active its creation callbacks run at once.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attachComponent(std::move(owned));
    return ref;
  }
  /// Adds a component created elsewhere (the scene loader creates them by type name).
  Component& attachComponent(std::unique_ptr<Component> component);

 private:
  friend class ObjectWorld;

  void refreshActiveInHierarchy();
  void detachFromParent();

  static std::uint64_t hierarchyVersion_;
  static std::uint64_t componentVersion_;
  static std::uint64_t layerVersion_;
  static std::uint64_t structureVersion_;

  // What every frame reads (flags, parent, transform) first and together. Components last, so
  // that they go first, while the rest of the object is still whole.
  Runtime& runtime_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool live_ = false;  // part of the running world (not a detached object being built)
  bool destroyPending_ = false;
  bool persistent_ = false;
  SceneObject* parent_ = nullptr;
  Transform transform_{*this};
  std::string name_;
  std::string tag_ = "Untagged";
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace ashblade
