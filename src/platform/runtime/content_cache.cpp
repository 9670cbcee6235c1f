/*
 * Parses template files into shared assets, kept under the file name as it was given, so that
 * asking again costs only a lookup. A file that fails to load is not cached, and the next request
 * reads it again.
 */
#include "platform/runtime/content_cache.h"

#include <nlohmann/json.hpp>

#include "platform/core/content_json.h"
#include "platform/scene/template_asset.h"

namespace ashblade {

bool ContentCache::reloadTemplate(const std::string& file, std::string& error) {
  auto it = templates_.find(file);
  if (it == templates_.end()) return loadTemplate(file, error) != nullptr;
  std::shared_ptr<const TemplateAsset> old = it->second;
  // Taken out first, or loadTemplate would answer with the cached copy. Whoever still holds the
  // old asset keeps it alive after a successful reload.
  templates_.erase(it);
  if (loadTemplate(file, error)) return true;
  templates_[file] = std::move(old);
  return false;
}

std::shared_ptr<const TemplateAsset> ContentCache::loadTemplate(const std::string& file, std::string& error) {
  if (auto it = templates_.find(file); it != templates_.end()) return it->second;
  std::filesystem::path path = std::filesystem::path(file).is_absolute() ? std::filesystem::path(file) : contentDir_ / file;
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

}  // namespace ashblade
