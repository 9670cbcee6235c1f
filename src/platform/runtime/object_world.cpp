/*
 * Owns the scene objects and takes their components through their life. An object is built
 * detached, becomes live when it is hung under a live parent or among the roots, and its
 * components get onCreate and onEnable once it is active. runStarts then sends onStart and enters
 * them in the per-frame lists that forEachStarted walks. destroy only marks and queues; destroyDue
 * ends the objects later, and compact closes the gaps this leaves in the lists.
 */
#include "platform/runtime/object_world.h"

#include <algorithm>
#include <functional>

#include "platform/core/handle_epoch.h"
#include "platform/core/missing_reference.h"
#include "platform/reflect/component_type.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/content_error.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/template_asset.h"

namespace ashblade {

ObjectWorld::ObjectWorld(Runtime& runtime)
    : runtime_(runtime), registry_(runtime.registry()), log_(runtime.log()), time_(runtime.time()),
      routines_(runtime.routines()) {}

ObjectWorld::~ObjectWorld() = default;

template <class F>
void ObjectWorld::invoke(Component& component, const char* callback, F&& body) {
  runtime_.invoke(component, callback, std::forward<F>(body));
}

// Drops everything at once, without sending onDisable or onDestroy.
void ObjectWorld::clear() {
  objects_.clear();
  HandleEpoch::advance();  // the objects went without leaving the registry one by one
  roots_.clear();
  components_.clear();
  notStarted_.clear();
  for (CallbackList& l : perFrame_) l.clear();
  destroyQueue_.clear();
  markedForDestroy_ = 0;
}

// ---------------------------------------------------------------------------------------------
// Frame loop

void ObjectWorld::runStarts() {
  // A component waits for its start while it is not active and enabled; that changes only with
  // the structure (activation, new components) or an enabled flag, so without either the
  // waiting ones need no second look. Changes made by the starts below show at the next call.
  if (startsStructure_ == SceneObject::structureVersion() && startsEnables_ == enableChanges_) return;
  // Recorded before the loop: recorded after it, a change made by an onStart would count as seen,
  // and a component it activated would wait for some later change.
  startsStructure_ = SceneObject::structureVersion();
  startsEnables_ = enableChanges_;
  // Components added by a start run in this same pass; the index loop sees them.
  for (std::size_t i = 0; i < notStarted_.size(); ++i) {
    Component* c = notStarted_[i];
    if (!c || !c->isActiveAndEnabled()) continue;
    // Marked and taken off the waiting list before onStart runs, so a nested pass cannot start it
    // twice. The flag also tells forget that notStarted_ need not be searched.
    c->started_ = true;
    notStarted_.drop(i);
    // Only now can it run: it joins the per-frame lists, at its place in creation order.
    for (CallbackList& l : perFrame_) l.add(*c, *c->object_, c->order_);
    // Bit k stands for perFrame_[k]; forget searches just the lists whose bit is set.
    c->inCallbackLists_ = 0b111;
    invoke(*c, "onStart", [c] { c->onStart(); });
  }
}

namespace {
struct PerFrameCall {
  const char* name;
  void (Component::*method)();
  unsigned short unusedBit;
};
}  // namespace

void ObjectWorld::forEachStarted(PerFrame callback) {
  // Indexed by the PerFrame value, as perFrame_ is, so the rows must keep the order of that enum.
  static constexpr PerFrameCall calls[] = {
      {"onFixedUpdate", &Component::onFixedUpdate, Component::kNoFixedUpdate},
      {"onUpdate", &Component::onUpdate, Component::kNoUpdate},
      {"onLateUpdate", &Component::onLateUpdate, Component::kNoLateUpdate},
  };
  const PerFrameCall& call = calls[static_cast<int>(callback)];
  CallbackList& list = perFrame_[static_cast<int>(callback)];
  // Taken once, so components appended by a callback wait for the next pass.
  const std::size_t n = list.size();
  // Each place costs the lines of its component and object; with many objects they are seldom in
  // the cache, so they are asked for a few places ahead, while the callbacks before them run.
  constexpr std::size_t kAhead = 4;
  for (std::size_t i = 0; i < n; ++i) {
    // With 10 places, the step at 0 asks for place 4 and the step at 5 for place 9; from place 6
    // on there is nothing left to ask for.
    if (i + kAhead < n) {
      if (Component* next = list[i + kAhead]) {
        __builtin_prefetch(next);  // its vtable pointer
        __builtin_prefetch(&next->enabled_);
        // The fields of its own class begin at the end of the Component's; a callback reads them first.
        __builtin_prefetch(reinterpret_cast<const char*>(next) + sizeof(Component));
        SceneObject* object = list.object(i + kAhead);
        __builtin_prefetch(&object->activeInHierarchy_);
        // Its object's local values: a callback that places its object reads them before writing.
        __builtin_prefetch(&object->transform().localPosition());
      }
    }
    Component* c = list[i];
    // Every component in the list has started; its object is the one it was attached to.
    if (!c || !c->enabled_ || !list.object(i)->activeInHierarchy_) continue;
    invoke(*c, call.name, [c, &call] { (c->*call.method)(); });
    // The base version ran: the class has none of its own, so the component needs no more calls.
    if (list[i] == c && (c->unusedCallbacks_ & call.unusedBit)) {
      list.drop(i);
      c->inCallbackLists_ &= static_cast<unsigned char>(~(1u << static_cast<int>(callback)));
    }
  }
}

void ObjectWorld::destroyDue() {
  // Timed destructions that are due join this frame's queue.
  double now = time_.time();
  // An object that is already gone resolves to null and its entry is just dropped. One that was
  // given 2 seconds at time 10 is queued in the first frame whose time reaches 12.
  for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
    if (now >= it->at) {
      if (auto* o = dynamic_cast<SceneObject*>(registry_.resolve(it->object))) destroy(*o);
      it = timedDestroys_.erase(it);
    } else {
      ++it;
    }
  }
  // Callbacks may queue more objects while a batch is destroyed; the outer loop ends those in the
  // same frame. The batch holds handles because an object can go with its parent before its own
  // turn: a child hung under an already queued parent and then destroyed itself is one such case.
  while (!destroyQueue_.empty()) {
    std::vector<Handle> batch;
    for (SceneObject* o : destroyQueue_) batch.push_back(o->handle());
    destroyQueue_.clear();
    for (Handle h : batch)
      if (auto* o = dynamic_cast<SceneObject*>(registry_.resolve(h))) destroyNow(*o);
  }
}

void ObjectWorld::compact() {
  components_.compact();
  notStarted_.compact();
  for (CallbackList& l : perFrame_) l.compact();
}

// Goes in creation order to the components that are active and enabled, whether or not they have
// started.
void ObjectWorld::applicationQuit() {
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (!c || !c->isActiveAndEnabled()) continue;
    invoke(*c, "onApplicationQuit", [c] { c->onApplicationQuit(); });
  }
}

// ---------------------------------------------------------------------------------------------
// Objects

SceneObject& ObjectWorld::createDetached(std::string name) {
  // The new object is registered and owned, but it is neither live nor among the roots, so the
  // find methods do not reach it yet.
  auto owned = std::make_unique<SceneObject>(runtime_, std::move(name));
  SceneObject& ref = *owned;
  registry_.add(ref);
  objects_.emplace(&ref, std::move(owned));
  return ref;
}

SceneObject& ObjectWorld::createObject(std::string name, SceneObject* parent) {
  SceneObject& o = createDetached(std::move(name));
  if (parent) {
    o.setParent(parent, false);
    // Under a parent that is not live yet the new object stays as it is; attachRoots marks it
    // together with the rest of the tree.
    if (parent->live_) {
      std::function<void(SceneObject&)> markLive = [&](SceneObject& x) { x.live_ = true; };
      markLive(o);
      o.refreshActiveInHierarchy();
    }
  } else {
    attachRoots({&o});
  }
  return o;
}

void ObjectWorld::attachRoots(const std::vector<SceneObject*>& roots) {
  std::function<void(SceneObject&)> markLive = [&](SceneObject& o) {
    o.live_ = true;
    for (SceneObject* c : o.children_) markLive(*c);
  };
  for (SceneObject* r : roots) {
    roots_.push_back(r);
    markLive(*r);
  }
  // A second loop, so that all the new roots are listed and their trees live before anything set
  // off by the first refresh looks at them.
  for (SceneObject* r : roots) r->refreshActiveInHierarchy();
}

void ObjectWorld::componentAttached(Component& c) {
  registry_.add(c);
  // Orders only grow, so a new component goes to the end of both lists without moving the places
  // of others.
  c.order_ = nextOrder_++;
  components_.add(c, *c.object_, c.order_);
  notStarted_.add(c, *c.object_, c.order_);
  if (c.object_->activeInHierarchy()) {
    // On an inactive object both callbacks wait for objectActivated. The created_ flag is set
    // before the call, so onCreate comes at most once even if it switches its own object off and
    // on.
    if (!c.created_) {
      c.created_ = true;
      invoke(c, "onCreate", [&c] { c.onCreate(); });
    }
    // Checked afresh, since onCreate may have disabled the component, deactivated the object or
    // already brought about the onEnable.
    if (c.enabled_ && !c.enableNotified_ && c.object_->activeInHierarchy()) {
      c.enableNotified_ = true;
      invoke(c, "onEnable", [&c] { c.onEnable(); });
    }
  }
}

void ObjectWorld::objectActivated(SceneObject& o) {
  // Components added during these callbacks are handled by componentAttached.
  for (std::size_t i = 0; i < o.components_.size() && o.activeInHierarchy_; ++i) {
    Component* c = o.components_[i].get();
    // onCreate also goes to disabled components; only onEnable depends on the enabled flag.
    if (!c->created_) {
      c->created_ = true;
      invoke(*c, "onCreate", [c] { c->onCreate(); });
    }
    if (c->enabled_ && !c->enableNotified_ && o.activeInHierarchy_) {
      c->enableNotified_ = true;
      invoke(*c, "onEnable", [c] { c->onEnable(); });
    }
  }
}

void ObjectWorld::objectDeactivated(SceneObject& o) {
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i].get();
    // Only a component that was sent onEnable gets onDisable, so the two stay paired however often
    // the object is switched.
    if (c->enableNotified_) {
      c->enableNotified_ = false;
      invoke(*c, "onDisable", [c] { c->onDisable(); });
    }
  }
}

void ObjectWorld::componentEnabledChanged(Component& c) {
  // Counted even when the object is inactive, since it is what makes runStarts look at the waiting
  // components again.
  ++enableChanges_;
  if (!c.object_->activeInHierarchy()) return;
  if (c.enabled_ && !c.enableNotified_) {
    // Possible when an earlier component's onCreate enables this one before objectActivated has
    // reached it; onCreate must still come before onEnable.
    if (!c.created_) {
      c.created_ = true;
      invoke(c, "onCreate", [&c] { c.onCreate(); });
    }
    c.enableNotified_ = true;
    invoke(c, "onEnable", [&c] { c.onEnable(); });
  } else if (!c.enabled_ && c.enableNotified_) {
    c.enableNotified_ = false;
    invoke(c, "onDisable", [&c] { c.onDisable(); });
  }
}

void ObjectWorld::objectParentChanged(SceneObject& o, SceneObject* oldParent) {
  // A detached tree has no place in roots_; attachRoots enters it when it goes live.
  if (!o.live_) return;
  bool wasRoot = oldParent == nullptr;
  bool isRoot = o.parent_ == nullptr;
  if (wasRoot && !isRoot) std::erase(roots_, &o);
  // An object that loses its parent goes to the end of the roots, which is also where the searches
  // then meet it.
  if (!wasRoot && isRoot) roots_.push_back(&o);
  o.refreshActiveInHierarchy();
}

SceneObject* ObjectWorld::buildClone(const Template& what) {
  const TemplateAsset& asset = what.asset();  // an empty template is a missing reference
  try {
    SceneBuilder builder(runtime_, asset.file());
    return builder.buildTemplate(asset);
  } catch (const ContentError& e) {
    log_.error(std::string("cannot clone template: ") + e.what());
    return nullptr;
  }
}

Ref<SceneObject> ObjectWorld::instantiate(const Template& what, const glm::vec3& position, const glm::quat& rotation) {
  SceneObject* root = buildClone(what);
  if (!root) return {};
  // Placed before attachRoots, so callbacks set off by the activation find the clone in its final
  // pose. The values replace the local pose the template gave its root.
  root->transform().setLocalPosition(position);
  root->transform().setLocalRotation(rotation);
  attachRoots({root});
  return Ref<SceneObject>(root);
}

Ref<SceneObject> ObjectWorld::instantiate(const Template& what) {
  SceneObject* root = buildClone(what);
  if (!root) return {};
  attachRoots({root});
  return Ref<SceneObject>(root);
}

void ObjectWorld::destroy(SceneObject& object, float delaySeconds) {
  // Until the time comes the object is not marked, so it keeps running and can still be found.
  if (delaySeconds > 0) {
    timedDestroys_.push_back({object.handle(), time_.time() + delaySeconds});
    return;
  }
  if (object.destroyPending_) return;
  std::function<void(SceneObject&)> mark = [&](SceneObject& o) {
    // Counts each object once: destroying a child and then its parent takes the count from 1 to 2,
    // not 3. forget takes one off for each marked object.
    if (!o.destroyPending_) ++markedForDestroy_;
    o.destroyPending_ = true;
    for (SceneObject* c : o.children_) mark(*c);
  };
  mark(object);
  // Only the top of the tree is queued, since destroyNow takes the children along.
  destroyQueue_.push_back(&object);
}

void ObjectWorld::destroy(const Ref<SceneObject>& object, float delaySeconds) { destroy(object.require(), delaySeconds); }

// The flag is set on this object alone, but unloadSceneObjects does not look below a persistent
// object, so its whole subtree stays with it.
void ObjectWorld::dontDestroyOnLoad(SceneObject& object) { object.persistent_ = true; }

// Ends an object at once, with its callbacks. The loop over the children finishes because forget
// takes each child out of its parent's list. The reference is dangling when this returns.
void ObjectWorld::destroyNow(SceneObject& object) {
  // Children first, so that every object's components see their own children gone.
  while (!object.children_.empty()) destroyNow(*object.children_.back());
  // Cleared before the callbacks, so they already see the object as inactive; onDisable thus comes
  // before onDestroy.
  if (object.activeInHierarchy_) {
    object.activeInHierarchy_ = false;
    objectDeactivated(object);
  }
  for (auto& c : object.components_) {
    // A component whose object was never active had no onCreate and so gets no onDestroy.
    if (c->created_) invoke(*c, "onDestroy", [&c] { c->onDestroy(); });
    routines_.stopAll(*c);
  }
  // The systems are told while the object still exists and its handle still resolves; forget ends
  // both.
  for (auto& s : runtime_.systems()) s->objectDestroyed(object);
  forget(object);
}

// Removes every trace of the object without sending callbacks. Its children must be gone already,
// as both callers see to, or they would keep a pointer to a freed parent.
void ObjectWorld::forget(SceneObject& object) {
  for (auto& c : object.components_) {
    registry_.remove(*c);
    components_.remove(*c, c->order_);
    // Only the lists still holding it are searched: most components leave them after a frame.
    if (!c->started_) notStarted_.remove(*c, c->order_);
    for (int k = 0; k < 3; ++k)
      if (c->inCallbackLists_ & (1u << k)) perFrame_[k].remove(*c, c->order_);
  }
  if (object.parent_) {
    std::erase(object.parent_->children_, &object);
    object.parent_ = nullptr;
  } else {
    std::erase(roots_, &object);
  }
  registry_.remove(object);
  if (object.destroyPending_) --markedForDestroy_;
  // Last, because this frees the object and its components.
  objects_.erase(&object);
}

// Takes a whole tree apart, children first, without any callback.
void ObjectWorld::destroyDetached(SceneObject& root) {
  while (!root.children_.empty()) destroyDetached(*root.children_.back());
  forget(root);
}

void ObjectWorld::unloadSceneObjects() {
  // Persistent objects under a parent that goes away become roots, keeping their world pose.
  std::vector<SceneObject*> keep;
  // Gathers first and moves afterwards, because setParent changes the child lists being walked.
  // With A holding a persistent B that holds C, only B is gathered and C moves along with it.
  std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
    for (SceneObject* c : o.children_) {
      if (c->persistent_) keep.push_back(c);
      else collect(*c);
    }
  };
  for (SceneObject* r : roots_)
    if (!r->persistent_) collect(*r);
  for (SceneObject* k : keep) k->setParent(nullptr, true);
  // A copy, since destroyNow erases from roots_; made after the move, so that it is chosen from
  // the final set of roots.
  std::vector<SceneObject*> doomed;
  for (SceneObject* r : roots_)
    if (!r->persistent_) doomed.push_back(r);
  for (SceneObject* r : doomed) destroyNow(*r);
  // Entries for persistent objects remain and still come due.
  timedDestroys_.erase(std::remove_if(timedDestroys_.begin(), timedDestroys_.end(),
                                      [&](const TimedDestroy& t) { return !registry_.resolve(t.object); }),
                       timedDestroys_.end());
}

// ---------------------------------------------------------------------------------------------
// Finding

namespace {
// Depth first below `o` (itself included) while `visit` says go on; false when it said stop.
bool walkActive(SceneObject& o, const std::function<bool(SceneObject&)>& visit) {
  // An inactive or marked object hides its whole subtree, but the walk goes on with its siblings.
  if (!o.activeInHierarchy() || o.destroyPending()) return true;
  if (!visit(o)) return false;
  for (SceneObject* c : o.children())
    if (!walkActive(*c, visit)) return false;
  return true;
}
}  // namespace

void ObjectWorld::visitActive(const std::function<bool(SceneObject&)>& visit) const {
  for (SceneObject* r : roots_)
    if (!walkActive(*r, visit)) return;
}

// Includes inactive and marked objects. The visitor must not add, remove or move objects, since
// the lists are walked directly.
void ObjectWorld::visitAll(const std::function<void(SceneObject&)>& visit) const {
  std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
    visit(o);
    for (SceneObject* c : o.children_) walk(*c);
  };
  for (SceneObject* r : roots_) walk(*r);
}

Ref<SceneObject> ObjectWorld::findByName(std::string_view name) const {
  SceneObject* found = nullptr;
  // The first match in depth-first order wins: a match deep under the first root comes before the
  // second root itself.
  visitActive([&](SceneObject& o) {
    if (o.name() == name) found = &o;
    return found == nullptr;
  });
  return Ref<SceneObject>(found);
}

Ref<SceneObject> ObjectWorld::findByTag(std::string_view tag) const {
  SceneObject* found = nullptr;
  visitActive([&](SceneObject& o) {
    if (o.tag() == tag) found = &o;
    return found == nullptr;
  });
  return Ref<SceneObject>(found);
}

std::vector<Ref<SceneObject>> ObjectWorld::findAllByTag(std::string_view tag) const {
  std::vector<Ref<SceneObject>> out;
  visitActive([&](SceneObject& o) {
    if (o.tag() == tag) out.emplace_back(&o);
    return true;
  });
  return out;
}

// For "Hall/Door/Lock" the root is "Hall" and the search below it gets "Door/Lock". When roots
// share a name, the next one is tried if the first has no such child. Unlike the other searches,
// this one does not ask whether the root is active.
Ref<SceneObject> ObjectWorld::findByPath(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (SceneObject* r : roots_) {
    if (r->name() != first) continue;
    if (slash == std::string_view::npos) return Ref<SceneObject>(r);
    if (SceneObject* o = r->findChild(path.substr(slash + 1))) return Ref<SceneObject>(o);
  }
  return {};
}

// ---------------------------------------------------------------------------------------------
// Callbacks

void ObjectWorld::dispatch(SceneObject& object, const char* callback, const std::function<void(Component&)>& call) {
  Handle h = object.handle();
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    if (registry_.resolve(h) != &object) return;  // destroyed meanwhile
    Component* c = object.components_[i].get();
    if (!c->isActiveAndEnabled()) continue;
    invoke(*c, callback, [&] { call(*c); });
  }
}

// Unlike dispatch, this also reaches components that are disabled or inactive. The result says
// whether some component has the operation, even if the argument did not fit and no call was made.
bool ObjectWorld::sendMessage(SceneObject& object, std::string_view operation, const MethodArg& arg) {
  bool any = false;
  Handle h = object.handle();
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    if (registry_.resolve(h) != &object) break;
    Component* c = object.components_[i].get();
    const ComponentType* type = c->type();
    const MethodInfo* m = type ? type->method(operation) : nullptr;
    if (!m) continue;
    any = true;
    MethodArg converted;
    if (!convertMethodArg(arg, m->arg, converted)) {
      log_.error(c->typeName() + "." + std::string(operation) + " on \"" + object.path() +
                 "\": the argument does not fit the operation");
      continue;
    }
    // A string_view need not end in a zero, which the callback name passed to invoke must.
    std::string name(operation);
    invoke(*c, name.c_str(), [&] { m->call(*c, converted); });
  }
  return any;
}

void ObjectWorld::reportCallbackError(Component& component, const char* callback, std::exception_ptr error) {
  std::string what;
  // Rethrown to sort it by type. An exception saying "bad index" gives a line such as:
  // Door.onUpdate on "Hall/Door": error: bad index; the rest of this step was skipped.
  try {
    std::rethrow_exception(error);
  } catch (const MissingReference& e) {
    what = e.what();
  } catch (const std::exception& e) {
    what = std::string("error: ") + e.what();
  } catch (...) {
    what = "unknown error";
  }
  std::string where = component.object_ ? component.object().path() : std::string("?");
  log_.error(component.typeName() + "." + callback + " on \"" + where + "\": " + what +
             "; the rest of this step was skipped");
}

}  // namespace ashblade
