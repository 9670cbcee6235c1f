#include "platform/runtime/runtime.h"

#include <algorithm>

#include "platform/core/check.h"
#include "platform/core/handle_epoch.h"
#include "platform/host/host.h"
#include "platform/reflect/type_registry.h"
#include "platform/runtime/content_cache.h"
#include "platform/runtime/layers.h"
#include "platform/runtime/object_world.h"
#include "platform/settings/settings_store.h"

namespace ashblade {

namespace {
Runtime* gCurrent = nullptr;

// Every change of the current runtime goes through here: handles resolve against another
// registry from then on, so Refs that kept an object look again.
void setCurrent(Runtime* runtime) {
  if (runtime == gCurrent) return;
  gCurrent = runtime;
  HandleEpoch::advance();
}
}  // namespace

EngineObject* resolveHandle(Handle handle) { return gCurrent ? gCurrent->registry().resolve(handle) : nullptr; }

Runtime& Runtime::current() {
  if (!gCurrent) throw MissingReference("no runtime is running");
  return *gCurrent;
}

Runtime* Runtime::currentOrNull() { return gCurrent; }

Runtime* Runtime::swapCurrent(Runtime* runtime) {
  Runtime* previous = gCurrent;
  setCurrent(runtime);
  return previous;
}

Runtime::Runtime(RuntimeDef def) : def_(std::move(def)), time_(def_.time), random_(def_.seed), types_(std::make_unique<TypeRegistry>()),
      world_(std::make_unique<ObjectWorld>(*this)), content_(std::make_unique<ContentCache>(def_.contentDir)),
      layers_(std::make_unique<Layers>()) {
  previous_ = gCurrent;
  setCurrent(this);
  clock_ = std::make_unique<FixedFrameClock>();

  SettingsStoreDef storeDef;  // an empty file keeps the values in memory only
  if (!def_.memoryStore) {
    std::filesystem::path dir = def_.saveDir.empty() ? SettingsStore::defaultDirectory() : def_.saveDir;
    storeDef.file = dir / "settings.json";
  }
  storeDef.writerThread = host::threadsAvailable();
  storeDef.afterWrite = host::persistSaveFolder;
  store_ = std::make_unique<SettingsStore>(storeDef, log_);
  storeValues_ = store_.get();

  std::string error;
  if (std::filesystem::exists(def_.contentDir / "project.json")) {
    if (scenes_.loadProject(error)) {
      for (const auto& [name, layer] : scenes_.layerNames()) layers_->set(name, layer);
    } else {
      log_.error(error);
    }
  }
}

Runtime::~Runtime() {
  // Runtimes nest: each new one is current until it goes, and then the one before it is again.
  // Destroying an older one first would leave the current-runtime pointer on a dead runtime.
  ASHBLADE_CHECK(gCurrent == this, "a runtime is destroyed while a newer one still runs (runtimes go in the "
                                   "reverse order of their creation)");
  // Routines and objects go while this runtime is still the current one, so that references
  // resolved in their destructors see it; systems outlive the objects that use them.
  setCurrent(this);
  routines_.clear();
  world_->clear();
  systemsByType_.clear();
  systems_.clear();
  store_.reset();
  setCurrent(previous_);
}

// ---------------------------------------------------------------------------------------------
// Objects, finding and callbacks: the object world's

SceneObject& Runtime::createObject(std::string name, SceneObject* parent) {
  return world_->createObject(std::move(name), parent);
}

Ref<SceneObject> Runtime::instantiate(const Template& what, const glm::vec3& position, const glm::quat& rotation) {
  return world_->instantiate(what, position, rotation);
}

Ref<SceneObject> Runtime::instantiate(const Template& what) { return world_->instantiate(what); }

void Runtime::destroy(SceneObject& object, float delaySeconds) { world_->destroy(object, delaySeconds); }

void Runtime::destroy(const Ref<SceneObject>& object, float delaySeconds) { world_->destroy(object, delaySeconds); }

void Runtime::dontDestroyOnLoad(SceneObject& object) { world_->dontDestroyOnLoad(object); }

Ref<SceneObject> Runtime::findByName(std::string_view name) const { return world_->findByName(name); }

Ref<SceneObject> Runtime::findByTag(std::string_view tag) const { return world_->findByTag(tag); }

std::vector<Ref<SceneObject>> Runtime::findAllByTag(std::string_view tag) const { return world_->findAllByTag(tag); }

Ref<SceneObject> Runtime::findByPath(std::string_view path) const { return world_->findByPath(path); }

const std::vector<SceneObject*>& Runtime::liveRoots() const { return world_->liveRoots(); }

void Runtime::visitActive(const std::function<bool(SceneObject&)>& visit) const { world_->visitActive(visit); }

void Runtime::visitAll(const std::function<void(SceneObject&)>& visit) const { world_->visitAll(visit); }

void Runtime::dispatch(SceneObject& object, const char* callback, const std::function<void(Component&)>& call) {
  world_->dispatch(object, callback, call);
}

bool Runtime::sendMessage(SceneObject& object, std::string_view operation, const MethodArg& arg) {
  return world_->sendMessage(object, operation, arg);
}

void Runtime::reportCallbackError(Component& component, const char* callback, std::exception_ptr error) {
  world_->reportCallbackError(component, callback, error);
}

// ---------------------------------------------------------------------------------------------
// Content: the content cache's and the layers'

std::optional<int> Runtime::layerByName(std::string_view name) const { return layers_->layerByName(name); }

std::string Runtime::layerName(int layer) const { return layers_->layerName(layer); }

bool Runtime::reloadTemplate(const std::string& file, std::string& error) {
  return content_->reloadTemplate(file, error);
}

std::shared_ptr<const TemplateAsset> Runtime::loadTemplate(const std::string& file, std::string& error) {
  return content_->loadTemplate(file, error);
}

}  // namespace ashblade
