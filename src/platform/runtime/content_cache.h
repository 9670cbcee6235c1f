#pragma once
// Content files read once per runtime and shared: templates by content-relative file name.

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace ashblade {

class TemplateAsset;

class ContentCache {
 public:
  explicit ContentCache(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}
  /// Loads a template file (content-relative) or returns the cached one; nullptr with `error` set.
  std::shared_ptr<const TemplateAsset> loadTemplate(const std::string& file, std::string& error);
  /// Reads a template file again (live reload): later clones use the new file. On an error the
  /// cached copy stays in use and `error` is set.
  bool reloadTemplate(const std::string& file, std::string& error);

 private:
  std::filesystem::path contentDir_;
  std::unordered_map<std::string, std::shared_ptr<const TemplateAsset>> templates_;
};

}  // namespace ashblade
