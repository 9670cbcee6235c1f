/*
 * Keeps the object tree consistent: parent and child links, the derived active state and the
 * attached components. Changes to these raise shared version counters, by which lists cached
 * elsewhere can tell that they are stale, and the object world is told of activations, new parents
 * and new components. The counters are static, so a change to one object counts for all of them.
 */
#include "platform/scene/scene_object.h"

#include <algorithm>

#include "platform/reflect/type_registry.h"
#include "platform/runtime/object_world.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/component.h"

namespace ashblade {

SceneObject::SceneObject(Runtime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {}

SceneObject::~SceneObject() { ++structureVersion_; }

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActiveInHierarchy();
}

// Works from the top down, since each child reads the flag its parent has just settled. The flag
// and counter change before the world is told, so its callbacks see the new state.
void SceneObject::refreshActiveInHierarchy() {
  bool now = live_ && activeSelf_ && !destroyPending_ && (!parent_ || parent_->activeInHierarchy_);
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    ++structureVersion_;
    if (now) runtime_.world().objectActivated(*this);
    else runtime_.world().objectDeactivated(*this);
  }
  // Copy: callbacks above may re-parent children.
  std::vector<SceneObject*> children = children_;
  // A child that a callback moved to another parent is skipped.
  for (SceneObject* c : children)
    if (c->parent_ == this) c->refreshActiveInHierarchy();
}

bool SceneObject::isDescendantOf(const SceneObject& other) const {
  for (const SceneObject* p = parent_; p; p = p->parent_)
    if (p == &other) return true;
  return false;
}

void SceneObject::detachFromParent() {
  if (parent_) std::erase(parent_->children_, this);
  parent_ = nullptr;
  transform_.parentChanged();
  ++hierarchyVersion_;
  ++structureVersion_;
}

std::uint64_t SceneObject::hierarchyVersion_ = 0;
std::uint64_t SceneObject::componentVersion_ = 0;
std::uint64_t SceneObject::layerVersion_ = 0;
std::uint64_t SceneObject::structureVersion_ = 0;

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
  // Refuses itself or a descendant as parent, which would close a loop and make the walks up the
  // tree endless.
  if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(*this))) return;
  // World values depend on the old parent, so they are read before the link is cut.
  glm::vec3 worldPos = transform_.position();
  glm::quat worldRot = transform_.rotation();
  glm::vec3 worldScale = transform_.lossyScale();
  SceneObject* old = parent_;
  detachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  transform_.parentChanged();
  ++hierarchyVersion_;
  ++structureVersion_;
  if (keepWorld) {
    transform_.setPosition(worldPos);
    transform_.setRotation(worldRot);
    glm::vec3 parentScale = parent_ ? parent_->transform_.lossyScale() : glm::vec3(1.0f);
    // World scale 6 under a parent scale of 2 gives local 3. A parent scale of 0 cannot be undone,
    // so the world value is used as it is.
    auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
    transform_.setLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                              divide(worldScale.z, parentScale.z)});
  }
  runtime_.world().objectParentChanged(*this, old);
}

SceneObject* SceneObject::findChild(std::string_view path) const {
  if (path.empty()) return nullptr;
  auto slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (SceneObject* c : children_) {
    if (c->name_ != first) continue;
    if (slash == std::string_view::npos) return c;
    // Siblings may share a name: if the first "Body" has no "Sword", the search goes on to the
    // next "Body".
    if (SceneObject* deeper = c->findChild(path.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

std::string SceneObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

SceneObject& SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

Component& SceneObject::attachComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  // A type set by the creator is kept; otherwise it is looked up by the component's actual class,
  // not the base class.
  if (!c.type_) c.type_ = runtime_.types().find(std::type_index(typeid(c)));
  components_.push_back(std::move(component));
  ++componentVersion_;
  ++structureVersion_;
  runtime_.world().componentAttached(c);
  return c;
}

}  // namespace ashblade
