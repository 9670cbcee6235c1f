/*
 * Turns scene or template JSON into detached objects in two passes. The first walks the tree
 * recursively, creating objects, setting their plain properties and attaching components, while
 * field values are only queued. The second, started by finishOrThrow, reads the queued values in
 * order, once every object that a path may name exists. Problems are collected in errors_ as the
 * walk goes on; if there are any, the trees in roots_ are destroyed and one exception carries the
 * messages. The depth, the object count and the template chain are shared by the whole recursion
 * to keep it bounded.
 */
#include "platform/scene/scene_builder.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "platform/reflect/field_codec.h"
#include "platform/reflect/type_registry.h"
#include "platform/runtime/object_world.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/runtime_field_context.h"
#include "platform/scene/component.h"
#include "platform/scene/content_error.h"
#include "platform/scene/template_asset.h"

namespace ashblade {

using Json = nlohmann::json;

// Where the paths of reference fields start: inside a template at the template's root object,
// inside a scene at the scene's root objects (and the objects kept from earlier scenes).
struct SceneBuilder::Scope {
  // At most one of these is set: buildScene fills sceneRoots, template scopes get templateRoot.
  // The root is stored only after it is built, so queued fields share the Scope by pointer and see
  // the final value.
  SceneObject* templateRoot = nullptr;
  const std::vector<SceneObject*>* sceneRoots = nullptr;
};

// A field value read once every object is built. The value stays in its scene or template
// document, which outlives the builder (templates are held in assets_); `where` is the
// component's place, shared by its fields, and the field's name is added only to an error.
struct SceneBuilder::PendingField {
  Component* component;
  const FieldInfo* field;
  const Json* value;
  std::shared_ptr<Scope> scope;
  std::shared_ptr<const std::string> where;
  std::string name;
};

namespace {

// The keys an object entry may have; others are reported, so a misspelt key does not pass
// silently. A key newly read in buildObject must be added here too. "comment" is accepted and
// never read.
const std::set<std::string, std::less<>> kObjectKeys = {"name",     "tag",      "layer", "active", "position",
                                                         "rotation", "scale",    "components", "children",
                                                         "template", "set",      "comment"};

class BuilderContext : public RuntimeFieldContext {
 public:
  // The scope is borrowed, not owned. It may be null only if no object path is read through this
  // context, since resolveObject dereferences it.
  BuilderContext(Runtime& rt, const SceneBuilder::Scope* scope) : RuntimeFieldContext(rt), scope_(scope) {}
  // Defined below (needs the Scope layout).
  SceneObject* resolveObject(std::string_view path) const override;

 private:
  const SceneBuilder::Scope* scope_;
};

// Splits at the first slash: "Arm/Hand/Tip" gives "Arm" with rest "Hand/Tip", and "Arm" gives
// "Arm" with an empty rest. Both results are views into path and live no longer than its text.
std::string_view firstSegment(std::string_view path, std::string_view& rest) {
  auto slash = path.find('/');
  if (slash == std::string_view::npos) {
    rest = {};
    return path;
  }
  rest = path.substr(slash + 1);
  return path.substr(0, slash);
}

}  // namespace

SceneObject* BuilderContext::resolveObject(std::string_view path) const {
  // Inside a template the search ends at its root: a path that is not found there gives nullptr
  // and does not fall through to scene objects.
  if (scope_->templateRoot) {
    if (path.empty() || path == ".") return scope_->templateRoot;
    return scope_->templateRoot->findChild(path);
  }
  std::string_view rest;
  std::string_view first = firstSegment(path, rest);
  auto lookIn = [&](const std::vector<SceneObject*>& roots) -> SceneObject* {
    // Root names need not be unique, so a root that lacks the rest of the path does not end the
    // search. With two roots "Wall" of which only the second has a child "Door", "Wall/Door" finds
    // the second one's door.
    for (SceneObject* root : roots) {
      if (root->name() != first) continue;
      if (rest.empty()) return root;
      if (SceneObject* found = root->findChild(rest)) return found;
    }
    return nullptr;
  };
  // The scene being built comes first, so its own root wins over a live root with the same name.
  if (scope_->sceneRoots)
    if (SceneObject* o = lookIn(*scope_->sceneRoots)) return o;
  return lookIn(runtime_.liveRoots());
}

SceneBuilder::SceneBuilder(Runtime& runtime, std::string fileName) : runtime_(runtime), file_(std::move(fileName)) {}

// Defined here because destroying pending_ needs the complete PendingField, which the header only
// declares.
SceneBuilder::~SceneBuilder() = default;

// Only records the problem, as "file: where: what", or "file: what" when where is empty. It does
// not throw, so the caller must itself return or skip the faulty part.
void SceneBuilder::fail(const std::string& where, const std::string& what) {
  errors_.push_back(file_ + ": " + (where.empty() ? "" : where + ": ") + what);
}

// Reaches objects only through roots_, so a finished root must be in that list before
// finishOrThrow runs, or its tree would be left behind.
void SceneBuilder::destroyBuilt() {
  for (SceneObject* root : roots_) runtime_.world().destroyDetached(*root);
  roots_.clear();
}

void SceneBuilder::finishOrThrow() {
  // Fields are read only if the tree was built without errors; reading them can add errors, which
  // is why the list is tested again afterwards.
  if (errors_.empty()) applyPendingFields();
  if (errors_.empty()) return;
  destroyBuilt();
  std::string message = errors_.front();
  // The message shows at most 20 errors. With 25, the first 20 are listed, followed by "(5 more
  // errors)".
  for (std::size_t i = 1; i < errors_.size() && i < 20; ++i) message += "\n" + errors_[i];
  if (errors_.size() > 20) message += "\n(" + std::to_string(errors_.size() - 20) + " more errors)";
  throw ContentError(message);
}

std::vector<SceneObject*> SceneBuilder::buildScene(const Json& objects) {
  if (!objects.is_array()) {
    fail("", "\"objects\" must be a list of objects");
    // The error just recorded makes this throw, so the loop below runs only on a list.
    finishOrThrow();
  }
  auto scope = std::make_shared<Scope>();
  // Points at the member list itself, not a copy: it is still empty here, but holds all the roots
  // by the time the fields are read.
  scope->sceneRoots = &roots_;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    std::string where = "objects[" + std::to_string(i) + "]";
    if (objects[i].is_object() && objects[i].contains("name") && objects[i]["name"].is_string())
      where = "object \"" + objects[i]["name"].get<std::string>() + "\"";
    // A null result means that an error has been recorded, so the gap in roots_ never reaches the
    // caller.
    if (SceneObject* o = buildObject(objects[i], nullptr, scope, where)) roots_.push_back(o);
  }
  finishOrThrow();
  return roots_;
}

SceneObject* SceneBuilder::buildTemplate(const TemplateAsset& asset) {
  auto scope = std::make_shared<Scope>();
  // The template's own file opens the chain, so a template that names itself is caught at its
  // first nested entry.
  templateChain_.push_back(asset.file());
  SceneObject* root = buildObject(asset.root(), nullptr, scope, "template root");
  templateChain_.pop_back();
  if (root) roots_.push_back(root);
  // The queued fields point into the asset's JSON. They are read before this returns, so the
  // caller's reference to the asset is enough to keep them valid.
  finishOrThrow();
  return root;
}

namespace {
std::string chainText(const std::vector<std::string>& chain, const std::string& next = {}) {
  std::string text;
  for (const std::string& file : chain) text += (text.empty() ? "" : " > ") + file;
  if (!next.empty()) text += (text.empty() ? "" : " > ") + next;
  return text;
}
}  // namespace

// Builds one entry and, recursively, its children. A null return comes with a recorded error.
// Every such return happens before this call has an object in hand; from then on errors are only
// recorded and the object is returned, so it ends up under its parent or in roots_ and can be
// destroyed.
SceneObject* SceneBuilder::buildObject(const Json& desc, SceneObject* parent, const std::shared_ptr<Scope>& scope,
                                       const std::string& where) {
  // Once the object limit is hit, the remaining entries are skipped quietly; otherwise each of
  // them would add the same error.
  if (overBudget_) return nullptr;
  // Checked before going deeper: a hostile file must not reach the end of the stack.
  if (objectDepth_ >= kMaxObjectDepth) {
    fail(where, "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels" +
                    (templateChain_.empty() ? "" : " (through templates " + chainText(templateChain_) + ")"));
    return nullptr;
  }
  // The 100000th object is still built and the next one fails. An entry with "template" counts
  // twice, once for itself and once for the template's root; the same holds for the nesting depth.
  if (++objectsBuilt_ > kMaxObjects) {
    overBudget_ = true;
    fail(where, "more than " + std::to_string(kMaxObjects) + " objects" +
                    (templateChain_.empty() ? "" : ", while expanding the templates " + chainText(templateChain_)));
    return nullptr;
  }
  // Restores the depth on every way out, including the early returns and exceptions; a missed
  // decrement would make later siblings seem nested deeper.
  struct DepthScope {
    int& depth;
    explicit DepthScope(int& d) : depth(d) { ++depth; }
    ~DepthScope() { --depth; }
  } depthScope(objectDepth_);

  if (!desc.is_object()) {
    fail(where, "an object must be a JSON object, got " + detail::describe(desc));
    return nullptr;
  }
  for (const auto& [key, value] : desc.items()) {
    if (!kObjectKeys.count(key)) fail(where, "unknown key \"" + key + "\"");
  }

  // Each member looked up once.
  auto member = [&desc](const char* key) -> const Json* {
    auto it = desc.find(key);
    return it == desc.end() ? nullptr : &*it;
  };
  const Json* name = member("name");
  const bool named = name && name->is_string();

  SceneObject* object = nullptr;
  std::shared_ptr<Scope> innerScope = scope;
  if (const Json* templ = member("template")) {
    if (!templ->is_string()) {
      fail(where, "\"template\" must be a file name");
      return nullptr;
    }
    const std::string file = templ->get<std::string>();
    // The chain holds only the templates open at this moment, so using one file twice side by side
    // is allowed. With A open and B inside it, an entry for A in B fails as "A > B > A".
    if (std::find(templateChain_.begin(), templateChain_.end(), file) != templateChain_.end()) {
      fail(where, "the template includes itself: " + chainText(templateChain_, file));
      return nullptr;
    }
    if (static_cast<int>(templateChain_.size()) >= kMaxTemplateDepth) {
      fail(where, "templates nest more than " + std::to_string(kMaxTemplateDepth) + " deep: " +
                      chainText(templateChain_, file));
      return nullptr;
    }
    std::string error;
    auto asset = runtime_.loadTemplate(file, error);
    if (!asset) {
      fail(where, error);
      return nullptr;
    }
    // Keeps the JSON alive for the queued fields that point into it. Comparing with the last entry
    // only saves space for runs of the same template; a repeated entry elsewhere does no harm.
    if (assets_.empty() || assets_.back() != asset) assets_.push_back(asset);
    // The template's own references resolve inside the template.
    innerScope = std::make_shared<Scope>();
    templateChain_.push_back(asset->file());
    std::string savedFile = file_;
    // Errors recorded while the template's tree is being built name the template's file; the
    // including file's name is put back afterwards.
    file_ = asset->file();
    object = buildObject(asset->root(), parent, innerScope, "template root");
    file_ = savedFile;
    templateChain_.pop_back();
    if (!object) return nullptr;
    // Setting the root this late is enough, as no path is resolved before the whole tree is built.
    innerScope->templateRoot = object;
  } else {
    if (name && !named) fail(where, "\"name\" must be a string");
    object = &runtime_.world().createDetached(named ? name->get<std::string>() : std::string("Object"));
    if (parent) object->setParent(parent, false);
    if (!scope->templateRoot && !scope->sceneRoots && !parent) scope->templateRoot = object;
  }

  // For a template instance this and the following settings come after the template's own, so a
  // value given in the instance entry replaces the template's.
  if (named) object->setName(name->get<std::string>());
  if (const Json* tag = member("tag")) {
    if (!tag->is_string()) fail(where, "\"tag\" must be a string");
    else object->setTag(tag->get<std::string>());
  }
  if (const Json* layer = member("layer")) {
    const Json& l = *layer;
    // The range is tested on the 64-bit value before narrowing, as a number such as 4294967296
    // could otherwise turn into layer 0. Negative and fractional numbers are not unsigned in the
    // JSON library and end in the error below.
    if (l.is_number_unsigned() && l.get<std::uint64_t>() < 32) {
      object->setLayer(static_cast<int>(l.get<std::uint64_t>()));
    } else if (l.is_string()) {
      auto layer = runtime_.layerByName(l.get<std::string>());
      if (!layer) fail(where, "unknown layer \"" + l.get<std::string>() + "\"");
      else object->setLayer(*layer);
    } else {
      fail(where, "\"layer\" must be a layer name or a number from 0 to 31");
    }
  }
  if (const Json* active = member("active")) {
    if (!active->is_boolean()) fail(where, "\"active\" must be true or false");
    else object->setActive(active->get<bool>());
  }
  applyTransform(*object, desc, where);
  // Components and overrides written in this entry use the outer scope, so their paths start where
  // the entry stands, not inside the template it uses.
  if (const Json* components = member("components")) addComponents(*object, *components, scope, where);
  // Runs before "children" is read, so overrides can reach the template's children and the
  // components just added, but not the children listed in this same entry.
  if (const Json* set = member("set")) applyOverrides(*object, *set, scope, where);
  if (const Json* list = member("children")) {
    const Json& children = *list;
    if (!children.is_array()) {
      fail(where, "\"children\" must be a list");
    } else {
      for (std::size_t i = 0; i < children.size(); ++i) {
        std::string childName = "children[" + std::to_string(i) + "]";
        if (children[i].is_object() && children[i].contains("name") && children[i]["name"].is_string())
          childName = children[i]["name"].get<std::string>();
        buildObject(children[i], object, scope, "object \"" + object->path() + "/" + childName + "\"");
      }
    }
  }
  return object;
}

void SceneBuilder::applyTransform(SceneObject& object, const Json& desc, const std::string& where) {
  // There is no scope here, so only values without object paths, such as vectors and quaternions,
  // may be read with this context.
  BuilderContext ctx(runtime_, nullptr);
  Transform& t = object.transform();
  // The first bad value ends the whole block: after a faulty "position", "rotation" and "scale"
  // are not read, and one error is recorded.
  try {
    if (desc.contains("position")) t.setLocalPosition(FieldCodec<glm::vec3>::read(desc["position"], ctx));
    if (desc.contains("rotation")) {
      const Json& r = desc["rotation"];
      if (r.is_number()) t.setLocalRotation(eulerDegrees({0, 0, r.get<float>()}));
      else if (r.is_array() && r.size() == 3) t.setLocalRotation(eulerDegrees(FieldCodec<glm::vec3>::read(r, ctx)));
      else if (r.is_object() && r.contains("quat")) t.setLocalRotation(FieldCodec<glm::quat>::read(r["quat"], ctx));
      else throw FieldError("\"rotation\" must be degrees about z, [x, y, z] degrees, or {\"quat\": [x, y, z, w]}");
    }
    if (desc.contains("scale")) {
      const Json& s = desc["scale"];
      if (s.is_number()) t.setLocalScale(glm::vec3(s.get<float>()));
      else {
        glm::vec3 v = FieldCodec<glm::vec3>::read(s, ctx);
        // A scale of two numbers is meant for the plane: [2, 3] becomes (2, 3, 1), whatever the
        // reader left in z.
        if (s.size() == 2) v.z = 1;
        t.setLocalScale(v);
      }
    }
  } catch (const FieldError& e) {
    fail(where, e.what());
  }
}

void SceneBuilder::addComponents(SceneObject& object, const Json& list, const std::shared_ptr<Scope>& scope,
                                 const std::string& where) {
  if (!list.is_array()) {
    fail(where, "\"components\" must be a list");
    return;
  }
  // A faulty entry is skipped and the rest are still checked, so one load can report several bad
  // components.
  for (const Json& c : list) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      fail(where, "each component needs a \"type\" name");
      continue;
    }
    std::string typeName = c["type"].get<std::string>();
    const ComponentType* type = runtime_.types().find(typeName);
    if (!type) {
      fail(where, "unknown component type \"" + typeName + "\"");
      continue;
    }
    if (!type->creatable()) {
      fail(where, "component type \"" + typeName + "\" is abstract");
      continue;
    }
    for (const auto& [key, value] : c.items()) {
      if (key != "type" && key != "fields" && key != "enabled" && key != "comment")
        fail(where + ": " + typeName, "unknown key \"" + key + "\"");
    }
    // Attached only after the type checks, as create() needs a creatable type. The fields are
    // queued with the attached component's address, which must stay valid until they are read.
    Component& component = object.attachComponent(type->create());
    if (c.contains("enabled")) {
      if (!c["enabled"].is_boolean()) fail(where + ": " + typeName, "\"enabled\" must be true or false");
      else component.setEnabled(c["enabled"].get<bool>());
    }
    if (c.contains("fields")) queueFields(component, c["fields"], scope, where + ": " + typeName);
  }
}

void SceneBuilder::queueFields(Component& component, const Json& fields, const std::shared_ptr<Scope>& scope,
                               const std::string& where) {
  if (!fields.is_object()) {
    fail(where, "\"fields\" must be an object of field names and values");
    return;
  }
  // A component without a registered type has no known fields, so each name given for it is
  // reported as unknown.
  const ComponentType* type = component.type();
  std::shared_ptr<const std::string> place;
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    const std::string& name = it.key();
    const FieldInfo* field = type ? type->field(name) : nullptr;
    if (!field) {
      fail(where, "unknown field \"" + name + "\"");
      continue;
    }
    // Made at the first valid field and shared by the others, so a component with many fields
    // stores its place text once.
    if (!place) place = std::make_shared<const std::string>(where);
    // Order matters: the template's fields are queued before its instance's overrides. If the
    // template gives a field 2 and "set" gives it 5, both are read in turn and 5 stays.
    pending_.push_back({&component, field, &it.value(), scope, place, name});
  }
}

void SceneBuilder::applyOverrides(SceneObject& instance, const Json& set, const std::shared_ptr<Scope>& scope,
                                  const std::string& where) {
  // "set": {"Type": {...}, "Child/Path:Type": {...}} overrides fields of a template instance.
  if (!set.is_object()) {
    fail(where, "\"set\" must map \"[Child/Path:]ComponentType\" to fields");
    return;
  }
  for (const auto& [key, fields] : set.items()) {
    std::string path, typeName = key;
    // Splits at the last colon, so a child name may itself contain one: "Arm/Hand:Mover" gives
    // path "Arm/Hand" and type "Mover", and "A:B:Mover" gives path "A:B". Without a colon the
    // instance itself is the target.
    if (auto colon = key.rfind(':'); colon != std::string::npos) {
      path = key.substr(0, colon);
      typeName = key.substr(colon + 1);
    }
    SceneObject* target = path.empty() ? &instance : instance.findChild(path);
    if (!target) {
      fail(where, "\"set\": no child \"" + path + "\"");
      continue;
    }
    const ComponentType* type = runtime_.types().find(typeName);
    Component* component = nullptr;
    if (type) {
      for (const auto& c : target->components())
        if (c->type() == type) {
          component = c.get();
          break;
        }
    }
    if (!component) {
      fail(where, "\"set\": object \"" + (path.empty() ? instance.name() : path) + "\" has no component \"" + typeName + "\"");
      continue;
    }
    queueFields(*component, fields, scope, where + ": " + key);
  }
}

void SceneBuilder::applyPendingFields() {
  // Errors are caught per field, so one bad value does not keep the others from being checked.
  // Each field gets a context with its own scope, as neighbours in the queue may come from
  // different templates.
  for (auto& p : pending_) {
    BuilderContext ctx(runtime_, p.scope.get());
    try {
      p.field->read(*p.component, *p.value, ctx);
    } catch (const FieldError& e) {
      fail(*p.where + ": field \"" + p.name + "\"", e.what());
    } catch (const std::exception& e) {
      fail(*p.where + ": field \"" + p.name + "\"", e.what());
    }
  }
  pending_.clear();
}

}  // namespace ashblade
