#pragma once
// Builds scene objects from their JSON description (docs/scene-format.md). Objects are built
// detached from the running world, fields are applied once the whole tree exists (so references
// can point forward), and only a tree without errors is handed back; on any error all built
// objects are destroyed again and a ContentError lists every problem found.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ashblade {

class Runtime;
class SceneObject;
class TemplateAsset;

class SceneBuilder {
 public:
  /// Deepest nesting of objects, counted through templates too.
  static constexpr int kMaxObjectDepth = 256;
  /// Most templates one object may be nested in.
  static constexpr int kMaxTemplateDepth = 16;
  /// Most objects one scene or one template clone may build: templates that include others
  /// several times grow exponentially, and must fail rather than fill the memory.
  static constexpr std::size_t kMaxObjects = 100000;

  /// `fileName` is used in error messages (content-relative, e.g. "scenes/demo.json").
  SceneBuilder(Runtime& runtime, std::string fileName);
  ~SceneBuilder();

  /// Builds the root objects of a scene file's "objects" list; throws ContentError.
  std::vector<SceneObject*> buildScene(const nlohmann::json& objects);
  /// Builds one template's object tree; throws ContentError.
  SceneObject* buildTemplate(const TemplateAsset& asset);

  struct Scope;

 private:
  struct PendingField;
  SceneObject* buildObject(const nlohmann::json& desc, SceneObject* parent, const std::shared_ptr<Scope>& scope,
                           const std::string& where);
  void applyTransform(SceneObject& object, const nlohmann::json& desc, const std::string& where);
  void addComponents(SceneObject& object, const nlohmann::json& list, const std::shared_ptr<Scope>& scope,
                     const std::string& where);
  void queueFields(class Component& component, const nlohmann::json& fields, const std::shared_ptr<Scope>& scope,
                   const std::string& where);
  void applyOverrides(SceneObject& instance, const nlohmann::json& set, const std::shared_ptr<Scope>& scope,
                      const std::string& where);
  void applyPendingFields();
  void fail(const std::string& where, const std::string& what);
  void finishOrThrow();
  void destroyBuilt();

  Runtime& runtime_;
  std::string file_;
  std::vector<SceneObject*> roots_;
  std::vector<PendingField> pending_;
  // The templates built from, held while their field values wait in pending_.
  std::vector<std::shared_ptr<const TemplateAsset>> assets_;
  std::vector<std::string> errors_;
  // The template files being expanded, outermost first.
  std::vector<std::string> templateChain_;
  int objectDepth_ = 0;
  std::size_t objectsBuilt_ = 0;
  bool overBudget_ = false;
};

}  // namespace ashblade
