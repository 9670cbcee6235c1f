#pragma once
// What the game adds to a state record beyond the reflected fields: its class-wide values (the
// level counter, the pause flag, ...) and details of components that are not fields (an enemy's
// current behaviour state and its timers). The game registers them once, after its types; the
// registry lives with the runtime (runtime.classWide<DumpRegistry>()), so each run starts empty.
//
//   auto& dumps = runtime.classWide<DumpRegistry>();
//   dumps.addClassWide("MenuManager", [](Runtime& rt) { return Json{{"Level", ...}}; });
//   dumps.addDetail<Enemy>("behaviour", [](const Enemy& e) { return Json{...}; });

#include <functional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace ashblade {

class Component;
class Runtime;

class DumpRegistry {
 public:
  using Json = nlohmann::json;
  using ClassWideWriter = std::function<Json(Runtime&)>;
  using DetailWriter = std::function<Json(const Component&)>;

  /// A class's class-wide values, written under "classWide"/`className` in each record.
  void addClassWide(std::string className, ClassWideWriter write);
  /// Extra values of every component of class T (exactly T), written under `key` beside its fields.
  template <class T>
  void addDetail(std::string key, std::function<Json(const T&)> write) {
    details_.push_back({std::type_index(typeid(T)), std::move(key),
                        [write = std::move(write)](const Component& c) { return write(static_cast<const T&>(c)); }});
  }

  /// Every class-wide value by class name; a writer that throws gives "<error: ...>".
  Json classWide(Runtime& runtime) const;
  /// Adds the details registered for `component`'s class to `out`.
  void addDetails(const Component& component, Json& out) const;

 private:
  struct Detail {
    std::type_index type;
    std::string key;
    DetailWriter write;
  };
  std::vector<std::pair<std::string, ClassWideWriter>> classWide_;
  std::vector<Detail> details_;
};

}  // namespace ashblade
