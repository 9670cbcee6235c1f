#pragma once
// Reading JSON content files (scenes, templates, maps, animation controllers, the kit's item
// list, the ad settings, the project file) so that no file can crash or hang the game: files
// are bounded in size, nesting is bounded while the text is read (before anything recurses
// over it), and numbers that no field can hold are rejected. Every failure is one message that
// names the file and where in it the fault is.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ashblade {

/// Content files are far smaller; a larger one is not read at all.
inline constexpr std::size_t kMaxContentFileBytes = 8u << 20;
/// Deepest nesting of objects and lists a content file may have.
inline constexpr int kMaxContentDepth = 256;

/// Reads a whole content file of at most `maxBytes`. On failure returns nullopt with `error`
/// set to "<shownName>: <why>".
std::optional<std::string> readContentFile(const std::filesystem::path& path, const std::string& shownName,
                                           std::string& error, std::size_t maxBytes = kMaxContentFileBytes);

/// Parses content text. Rejects what is not JSON, nesting deeper than kMaxContentDepth and
/// numbers beyond the range of a 32-bit float (every number in content is read into a 32-bit
/// int or float), naming the place: "<shownName>: at objects[3].components[0].fields.speed: ...".
/// Never throws.
std::optional<nlohmann::json> parseContentJson(std::string_view text, const std::string& shownName, std::string& error);

/// readContentFile, then parseContentJson.
std::optional<nlohmann::json> loadContentJson(const std::filesystem::path& path, const std::string& shownName,
                                              std::string& error);

/// A short form of a JSON value for messages: at most `maxChars`, however large or deep it is.
std::string describeJson(const nlohmann::json& value, std::size_t maxChars = 60);

}  // namespace ashblade
