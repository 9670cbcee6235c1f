#include "platform/settings/settings_file_format.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace ashblade {

std::string encodeSettings(const SettingsEntries& entries) {
  nlohmann::json values = nlohmann::json::object();
  for (const auto& [key, value] : entries) values[key] = value;
  // nlohmann::json objects are ordered maps, so keys come out sorted.
  const nlohmann::json doc = {
      {"format", kSettingsFormatMarker},
      {"version", kSettingsFormatVersion},
      {"values", std::move(values)},
  };
  // Replace invalid UTF-8 in keys rather than throwing from the writer thread.
  std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  text += '\n';
  return text;
}

namespace {

bool fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// Accepts JSON integers only: 3.0, "3", true and numbers outside the 32-bit
// range are rejected so a hand-edit mistake is reported, not silently rounded.
bool toInt32(const nlohmann::json& v, int& out) {
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(u);
    return true;
  }
  if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(i);
    return true;
  }
  return false;
}

}  // namespace

bool decodeSettings(std::string_view text, SettingsEntries& out, std::string& error) {
  out.clear();
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    return fail(error, text.empty() ? "file is empty" : "file holds only whitespace");
  }

  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    return fail(error, std::string("not valid JSON: ") + e.what());
  }

  if (!doc.is_object()) return fail(error, "top level is not a JSON object");

  const auto format = doc.find("format");
  if (format == doc.end() || !format->is_string() || format->get<std::string>() != kSettingsFormatMarker) {
    return fail(error, "\"format\" is missing or is not \"" + std::string(kSettingsFormatMarker) + "\"");
  }

  const auto version = doc.find("version");
  int versionNumber = 0;
  if (version == doc.end() || !toInt32(*version, versionNumber)) {
    return fail(error, "\"version\" is missing or is not an integer");
  }
  if (versionNumber != kSettingsFormatVersion) {
    return fail(error, "version " + std::to_string(versionNumber) + " is not supported (this build reads version " +
                           std::to_string(kSettingsFormatVersion) + ")");
  }

  const auto values = doc.find("values");
  if (values == doc.end() || !values->is_object()) {
    return fail(error, "\"values\" is missing or is not a JSON object");
  }

  SettingsEntries entries;
  entries.reserve(values->size());
  for (const auto& [key, value] : values->items()) {
    int number = 0;
    if (!toInt32(value, number)) {
      std::string shown = value.dump();
      if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
      return fail(error, "value of \"" + key + "\" is " + shown + ", not a 32-bit integer");
    }
    entries.emplace_back(key, number);
  }
  out = std::move(entries);  // already sorted: json objects iterate in key order
  return true;
}

}  // namespace ashblade
