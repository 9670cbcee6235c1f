/*
 * Stores the writer callbacks and runs them when a record is made. A writer that throws a standard
 * exception leaves an error string under its key, so the rest of the record survives.
 */
#include "platform/debug/dump_registry.h"

#include <exception>

#include "platform/scene/component.h"

namespace ashblade {

void DumpRegistry::addClassWide(std::string className, ClassWideWriter write) {
  classWide_.emplace_back(std::move(className), std::move(write));
}

DumpRegistry::Json DumpRegistry::classWide(Runtime& runtime) const {
  Json out = Json::object();
  for (const auto& [name, write] : classWide_) {
    try {
      // If a class name was registered twice, the later writer's value replaces the earlier one.
      out[name] = write(runtime);
    } catch (const std::exception& e) {
      out[name] = std::string("<error: ") + e.what() + ">";
    }
  }
  return out;
}

void DumpRegistry::addDetails(const Component& component, Json& out) const {
  // typeid on the reference gives the object's real class. The exact match keeps derived classes
  // out and makes the static_cast inside addDetail valid.
  const std::type_index type(typeid(component));
  for (const Detail& d : details_) {
    if (d.type != type) continue;
    try {
      out[d.key] = d.write(component);
    } catch (const std::exception& e) {
      out[d.key] = std::string("<error: ") + e.what() + ">";
    }
  }
}

}  // namespace ashblade
