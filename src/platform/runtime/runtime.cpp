#include "platform/runtime/runtime.h"

#include <algorithm>

#include "platform/core/content_json.h"
#include "platform/core/type_name.h"
#include "platform/host/host.h"
#include "platform/scene/content_error.h"
#include "platform/scene/scene_builder.h"
#include "platform/settings/settings_store.h"

namespace ashblade {

namespace {
Runtime* gCurrent = nullptr;

// Layers every project has; project.json adds its own.
const std::pair<const char*, int> kBuiltInLayers[] = {
    {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
}  // namespace

EngineObject* resolveHandle(Handle handle) { return gCurrent ? gCurrent->registry().resolve(handle) : nullptr; }

Runtime& Runtime::current() {
  if (!gCurrent) throw MissingReference("no runtime is running");
  return *gCurrent;
}

Runtime* Runtime::currentOrNull() { return gCurrent; }

Runtime::Runtime(RuntimeDef def) : def_(std::move(def)), time_(def_.time), random_(def_.seed) {
  previous_ = gCurrent;
  gCurrent = this;
  clock_ = std::make_unique<FixedFrameClock>();
  for (const auto& [name, layer] : kBuiltInLayers) layers_[name] = layer;

  SettingsStoreDef storeDef;  // an empty file keeps the values in memory only
  if (!def_.memoryStore) {
    std::filesystem::path dir = def_.saveDir.empty() ? SettingsStore::defaultDirectory() : def_.saveDir;
    storeDef.file = dir / "settings.json";
  }
  storeDef.writerThread = host::threadsAvailable();
  storeDef.afterWrite = host::persistSaveFolder;
  store_ = std::make_unique<SettingsStore>(storeDef, log_);

  std::string error;
  if (std::filesystem::exists(def_.contentDir / "project.json")) {
    if (scenes_.loadProject(error)) {
      for (const auto& [name, layer] : scenes_.layerNames()) layers_[name] = layer;
    } else {
      log_.error(error);
    }
  }
}

Runtime::~Runtime() {
  // Routines and objects go while this runtime is still the current one, so that references
  // resolved in their destructors see it; systems outlive the objects that use them.
  gCurrent = this;
  routines_.clear();
  objects_.clear();
  roots_.clear();
  components_.clear();
  destroyQueue_.clear();
  systemsByType_.clear();
  systems_.clear();
  store_.reset();
  gCurrent = previous_;
}

// ---------------------------------------------------------------------------------------------
// Frame loop

void Runtime::frame() { frame(clock_->nextFrameSeconds()); }

void Runtime::runFrames(int count) {
  for (int i = 0; i < count && !quitRequested_; ++i) frame();
}

void Runtime::frame(double realSeconds) {
  Runtime* saved = gCurrent;
  gCurrent = this;
  inFrame_ = true;

  if (replay_) replay_->feed(time_.frameCount() + 1, input_, screen_);
  input_.beginFrame(time_.unscaledTime());
  int steps = time_.beginFrame(realSeconds);

  runStarts();
  dispatchPointerEvents();
  if (recording_) recording_->record(time_.frameCount(), input_.events(), screen_);
  // The topmost system first, as for pointer presses: a video over an open list takes the key.
  for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) (*it)->claimInput(input_);

  for (int i = 0; i < steps; ++i) {
    time_.beginFixedStep();
    input_.beginFixedStep();
    forEachStarted("onFixedUpdate", &Component::onFixedUpdate);
    for (auto& s : systems_) s->fixedStep(time_.fixedDeltaTime());
    input_.endFixedStep();
    time_.endFixedStep();
  }

  runStarts();
  forEachStarted("onUpdate", &Component::onUpdate);
  routines_.resumeDue(time_.time());
  for (auto& s : systems_) s->frameUpdate(time_.deltaTime());
  forEachStarted("onLateUpdate", &Component::onLateUpdate);
  for (auto& s : systems_) s->render();

  endOfFrame();
  inFrame_ = false;
  gCurrent = saved;
  if (quitRequested_) shutdown();
}

void Runtime::runStarts() {
  // Components added by a start run in this same pass; the index loop sees them.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    invoke(*c, "onStart", [c] { c->onStart(); });
  }
}

void Runtime::forEachStarted(const char* callback, void (Component::*method)()) {
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
    invoke(*c, callback, [c, method] { (c->*method)(); });
  }
}

void Runtime::dispatchPointerEvents() {
  pointers_.beginFrame();
  for (const InputEvent& e : input_.events())
    if (e.isPointer()) pointers_.handle(e);
}

void Runtime::endOfFrame() {
  // Timed destructions that are due join this frame's queue.
  double now = time_.time();
  for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
    if (now >= it->at) {
      if (auto* o = dynamic_cast<SceneObject*>(registry_.resolve(it->object))) destroy(*o);
      it = timedDestroys_.erase(it);
    } else {
      ++it;
    }
  }
  while (!destroyQueue_.empty()) {
    std::vector<Handle> batch;
    for (SceneObject* o : destroyQueue_) batch.push_back(o->handle());
    destroyQueue_.clear();
    for (Handle h : batch)
      if (auto* o = dynamic_cast<SceneObject*>(registry_.resolve(h))) destroyNow(*o);
  }
  scenes_.endOfFrame();
  std::erase(components_, nullptr);
  store_->tick();
}

// ---------------------------------------------------------------------------------------------
// Application

void Runtime::quit() { quitRequested_ = true; }

void Runtime::reportReplayFault(const std::string& message) {
  log_.error("replay: " + message);
  replayFailed_ = true;
  quit();
}

void Runtime::shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  Runtime* saved = gCurrent;
  gCurrent = this;
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (!c || !c->isActiveAndEnabled()) continue;
    invoke(*c, "onApplicationQuit", [c] { c->onApplicationQuit(); });
  }
  store_->flush();
  gCurrent = saved;
}

// ---------------------------------------------------------------------------------------------
// Objects

SceneObject& Runtime::createDetached(std::string name) {
  auto owned = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& ref = *owned;
  registry_.add(ref);
  objects_.emplace(&ref, std::move(owned));
  return ref;
}

SceneObject& Runtime::createObject(std::string name, SceneObject* parent) {
  SceneObject& o = createDetached(std::move(name));
  if (parent) {
    o.setParent(parent, false);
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

void Runtime::attachRoots(const std::vector<SceneObject*>& roots) {
  std::function<void(SceneObject&)> markLive = [&](SceneObject& o) {
    o.live_ = true;
    for (SceneObject* c : o.children_) markLive(*c);
  };
  for (SceneObject* r : roots) {
    roots_.push_back(r);
    markLive(*r);
  }
  for (SceneObject* r : roots) r->refreshActiveInHierarchy();
}

void Runtime::componentAttached(Component& c) {
  registry_.add(c);
  components_.push_back(&c);
  if (c.object_->activeInHierarchy()) {
    if (!c.created_) {
      c.created_ = true;
      invoke(c, "onCreate", [&c] { c.onCreate(); });
    }
    if (c.enabled_ && !c.enableNotified_ && c.object_->activeInHierarchy()) {
      c.enableNotified_ = true;
      invoke(c, "onEnable", [&c] { c.onEnable(); });
    }
  }
}

void Runtime::objectActivated(SceneObject& o) {
  // Components added during these callbacks are handled by componentAttached.
  for (std::size_t i = 0; i < o.components_.size() && o.activeInHierarchy_; ++i) {
    Component* c = o.components_[i].get();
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

void Runtime::objectDeactivated(SceneObject& o) {
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i].get();
    if (c->enableNotified_) {
      c->enableNotified_ = false;
      invoke(*c, "onDisable", [c] { c->onDisable(); });
    }
  }
}

void Runtime::componentEnabledChanged(Component& c) {
  if (!c.object_->activeInHierarchy()) return;
  if (c.enabled_ && !c.enableNotified_) {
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

void Runtime::objectParentChanged(SceneObject& o, SceneObject* oldParent) {
  if (!o.live_) return;
  bool wasRoot = oldParent == nullptr;
  bool isRoot = o.parent_ == nullptr;
  if (wasRoot && !isRoot) std::erase(roots_, &o);
  if (!wasRoot && isRoot) roots_.push_back(&o);
  o.refreshActiveInHierarchy();
}

SceneObject* Runtime::buildClone(const Template& what) {
  const TemplateAsset& asset = what.asset();  // an empty template is a missing reference
  try {
    SceneBuilder builder(*this, asset.file());
    return builder.buildTemplate(asset);
  } catch (const ContentError& e) {
    log_.error(std::string("cannot clone template: ") + e.what());
    return nullptr;
  }
}

Ref<SceneObject> Runtime::instantiate(const Template& what, const glm::vec3& position, const glm::quat& rotation) {
  SceneObject* root = buildClone(what);
  if (!root) return {};
  root->transform().setLocalPosition(position);
  root->transform().setLocalRotation(rotation);
  attachRoots({root});
  return Ref<SceneObject>(root);
}

Ref<SceneObject> Runtime::instantiate(const Template& what) {
  SceneObject* root = buildClone(what);
  if (!root) return {};
  attachRoots({root});
  return Ref<SceneObject>(root);
}

void Runtime::destroy(SceneObject& object, float delaySeconds) {
  if (delaySeconds > 0) {
    timedDestroys_.push_back({object.handle(), time_.time() + delaySeconds});
    return;
  }
  if (object.destroyPending_) return;
  std::function<void(SceneObject&)> mark = [&](SceneObject& o) {
    o.destroyPending_ = true;
    for (SceneObject* c : o.children_) mark(*c);
  };
  mark(object);
  destroyQueue_.push_back(&object);
}

void Runtime::destroy(const Ref<SceneObject>& object, float delaySeconds) { destroy(object.require(), delaySeconds); }

void Runtime::dontDestroyOnLoad(SceneObject& object) { object.persistent_ = true; }

void Runtime::destroyNow(SceneObject& object) {
  // Children first, so that every object's components see their own children gone.
  while (!object.children_.empty()) destroyNow(*object.children_.back());
  if (object.activeInHierarchy_) {
    object.activeInHierarchy_ = false;
    objectDeactivated(object);
  }
  for (auto& c : object.components_) {
    if (c->created_) invoke(*c, "onDestroy", [&c] { c->onDestroy(); });
    routines_.stopAll(*c);
  }
  for (auto& s : systems_) s->objectDestroyed(object);
  forget(object);
}

void Runtime::forget(SceneObject& object) {
  for (auto& c : object.components_) {
    registry_.remove(*c);
    auto it = std::find(components_.begin(), components_.end(), c.get());
    if (it != components_.end()) *it = nullptr;
  }
  if (object.parent_) {
    std::erase(object.parent_->children_, &object);
    object.parent_ = nullptr;
  } else {
    std::erase(roots_, &object);
  }
  registry_.remove(object);
  objects_.erase(&object);
}

void Runtime::destroyDetached(SceneObject& root) {
  while (!root.children_.empty()) destroyDetached(*root.children_.back());
  forget(root);
}

void Runtime::unloadSceneObjects() {
  // Persistent objects under a parent that goes away become roots, keeping their world pose.
  std::vector<SceneObject*> keep;
  std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
    for (SceneObject* c : o.children_) {
      if (c->persistent_) keep.push_back(c);
      else collect(*c);
    }
  };
  for (SceneObject* r : roots_)
    if (!r->persistent_) collect(*r);
  for (SceneObject* k : keep) k->setParent(nullptr, true);
  std::vector<SceneObject*> doomed;
  for (SceneObject* r : roots_)
    if (!r->persistent_) doomed.push_back(r);
  for (SceneObject* r : doomed) destroyNow(*r);
  timedDestroys_.erase(std::remove_if(timedDestroys_.begin(), timedDestroys_.end(),
                                      [&](const TimedDestroy& t) { return !registry_.resolve(t.object); }),
                       timedDestroys_.end());
}

// ---------------------------------------------------------------------------------------------
// Finding

namespace {
// Depth first below `o` (itself included) while `visit` says go on; false when it said stop.
bool walkActive(SceneObject& o, const std::function<bool(SceneObject&)>& visit) {
  if (!o.activeInHierarchy() || o.destroyPending()) return true;
  if (!visit(o)) return false;
  for (SceneObject* c : o.children())
    if (!walkActive(*c, visit)) return false;
  return true;
}
}  // namespace

void Runtime::visitActive(const std::function<bool(SceneObject&)>& visit) const {
  for (SceneObject* r : roots_)
    if (!walkActive(*r, visit)) return;
}

void Runtime::visitAll(const std::function<void(SceneObject&)>& visit) const {
  std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
    visit(o);
    for (SceneObject* c : o.children_) walk(*c);
  };
  for (SceneObject* r : roots_) walk(*r);
}

Ref<SceneObject> Runtime::findByName(std::string_view name) const {
  SceneObject* found = nullptr;
  visitActive([&](SceneObject& o) {
    if (o.name() == name) found = &o;
    return found == nullptr;
  });
  return Ref<SceneObject>(found);
}

Ref<SceneObject> Runtime::findByTag(std::string_view tag) const {
  SceneObject* found = nullptr;
  visitActive([&](SceneObject& o) {
    if (o.tag() == tag) found = &o;
    return found == nullptr;
  });
  return Ref<SceneObject>(found);
}

std::vector<Ref<SceneObject>> Runtime::findAllByTag(std::string_view tag) const {
  std::vector<Ref<SceneObject>> out;
  visitActive([&](SceneObject& o) {
    if (o.tag() == tag) out.emplace_back(&o);
    return true;
  });
  return out;
}

Ref<SceneObject> Runtime::findByPath(std::string_view path) const {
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
// Content

std::optional<int> Runtime::layerByName(std::string_view name) const {
  auto it = layers_.find(std::string(name));
  if (it == layers_.end()) return std::nullopt;
  return it->second;
}

std::string Runtime::layerName(int layer) const {
  for (const auto& [name, l] : layers_)
    if (l == layer) return name;
  return std::to_string(layer);
}

std::shared_ptr<const TemplateAsset> Runtime::loadTemplate(const std::string& file, std::string& error) {
  if (auto it = templates_.find(file); it != templates_.end()) return it->second;
  std::filesystem::path path = std::filesystem::path(file).is_absolute() ? std::filesystem::path(file) : def_.contentDir / file;
  auto parsed = loadContentJson(path, file, error);
  if (!parsed) return nullptr;
  nlohmann::json& doc = *parsed;
  const auto format = doc.is_object() ? doc.find("format") : doc.end();
  if (!doc.is_object() || format == doc.end() || !format->is_string() || *format != "ashblade-template" ||
      !doc.contains("root") || !doc["root"].is_object()) {
    error = file + ": not a template file (expected \"format\": \"ashblade-template\" and a \"root\" object)";
    return nullptr;
  }
  auto asset = std::make_shared<const TemplateAsset>(file, doc["root"]);
  templates_[file] = asset;
  return asset;
}

// ---------------------------------------------------------------------------------------------
// Callbacks

void Runtime::dispatch(SceneObject& object, const char* callback, const std::function<void(Component&)>& call) {
  Handle h = object.handle();
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    if (registry_.resolve(h) != &object) return;  // destroyed meanwhile
    Component* c = object.components_[i].get();
    if (!c->isActiveAndEnabled()) continue;
    invoke(*c, callback, [&] { call(*c); });
  }
}

bool Runtime::sendMessage(SceneObject& object, std::string_view operation, const MethodArg& arg) {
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
    std::string name(operation);
    invoke(*c, name.c_str(), [&] { m->call(*c, converted); });
  }
  return any;
}

void Runtime::reportCallbackError(Component& component, const char* callback, std::exception_ptr error) {
  std::string what;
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
