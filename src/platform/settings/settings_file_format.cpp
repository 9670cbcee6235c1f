#include "platform/settings/settings_file_format.h"

#include <cstdint>
#include <limits>
#include <map>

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

using Json = nlohmann::json;

std::string shortened(std::string text) {
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

std::string quotedKey(const std::string& key) { return "\"" + shortened(key) + "\""; }

// Walks the text event by event (nothing recursive, nothing kept but the values), so that a
// damaged file gives up every value before its fault, and a hostile one cannot exhaust the
// stack or memory. Only the shape {"format": ..., "version": ..., "values": {key: int}} matters;
// other top-level keys are skipped.
class SettingsSax : public nlohmann::json_sax<Json> {
 public:
  std::map<std::string, int> values;
  std::vector<std::string> repairs;
  std::string parseError;
  bool topIsObject = false, sawValues = false, valuesIsObject = false;
  bool sawFormat = false, formatMatches = false, sawVersion = false;
  std::int64_t version = 0;

  bool null() override { return scalar("null"); }
  bool boolean(bool v) override { return scalar(v ? "true" : "false"); }
  bool number_integer(number_integer_t v) override { return whole(v, std::to_string(v)); }
  bool number_unsigned(number_unsigned_t v) override {
    // Beyond int64 it is beyond int32 too; the clamp and the report come out the same.
    constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return whole(v > kLargest ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(v), std::to_string(v));
  }
  bool number_float(number_float_t, const string_t& text) override { return scalar(text); }
  bool string(string_t& v) override {
    if (atTop("format")) {
      sawFormat = true;
      formatMatches = v == kSettingsFormatMarker;
      return true;
    }
    return scalar(Json(v).dump(-1, ' ', false, Json::error_handler_t::replace));
  }
  bool binary(binary_t&) override { return scalar("binary data"); }

  bool start_object(std::size_t) override { return open(true); }
  bool start_array(std::size_t) override { return open(false); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool key(string_t& k) override {
    if (depth_ == 1) topKey_ = k;
    if (depth_ == 2 && inValuesObject_) valueKey_ = k;
    return true;
  }

  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) override {
    if (e.id == 406) {  // a number beyond any range: the text around it is fine
      overflowEnd = position;
      overflowToken = token;
      overflowKey = inValue() ? valueKey_ : std::string();
    }
    // nlohmann's text starts "[json.exception.parse_error.101] "; the rest says where and what.
    parseError = e.what();
    if (const auto close = parseError.find("] "); parseError.rfind("[json.exception", 0) == 0 && close != std::string::npos)
      parseError.erase(0, close + 2);
    return false;
  }

  // Set when reading stopped at a number beyond any range: where its token ends, and the token.
  std::size_t overflowEnd = 0;
  std::string overflowToken, overflowKey;

 private:
  bool inValue() const { return depth_ == 2 && inValuesObject_; }
  bool atTop(const char* key) const { return depth_ == 1 && topKey_ == key; }

  bool whole(std::int64_t v, const std::string& shown) {
    if (inValue()) {
      storeWhole(v, shown);
    } else if (atTop("version")) {
      version = v;
      sawVersion = true;
    }
    return true;
  }

  void storeWhole(std::int64_t v, const std::string& shown) {
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) {
      const int clamped = v > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
      repairs.push_back(quotedKey(valueKey_) + " is " + shortened(shown) + ", outside the 32-bit range: clamped to " +
                        std::to_string(clamped));
      values[valueKey_] = clamped;
      return;
    }
    values[valueKey_] = static_cast<int>(v);
  }

  bool scalar(const std::string& shown) {
    if (inValue()) {
      repairs.push_back(quotedKey(valueKey_) + " is " + shortened(shown) + ", not a whole number: left out");
      values.erase(valueKey_);
    }
    return true;
  }

  bool open(bool object) {
    if (depth_ == 0) {
      topIsObject = object;
      if (!object) return false;  // not a settings file; nothing to read
    } else if (depth_ == 1 && topKey_ == "values") {
      sawValues = true;
      valuesIsObject = object;
      inValuesObject_ = object;
    } else if (inValue()) {
      repairs.push_back(quotedKey(valueKey_) + " is " + (object ? "an object" : "a list") + ", not a whole number: left out");
      values.erase(valueKey_);
    }
    ++depth_;
    return true;
  }

  bool close() {
    --depth_;
    if (depth_ == 1) inValuesObject_ = false;
    return true;
  }

  int depth_ = 0;
  bool inValuesObject_ = false;
  std::string topKey_, valueKey_;
};

}  // namespace

SettingsReading readSettingsText(std::string_view text) {
  SettingsReading out;
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    out.problem = text.empty() ? "file is empty" : "file holds only whitespace";
    return out;
  }
  // A number beyond any range stops the reader although the text is whole: it is blanked to
  // null (one bad value, named below) and the text read again, for a few such numbers at most.
  constexpr int kMaxBlankedNumbers = 16;
  std::string patched;
  std::vector<std::pair<std::string, std::string>> blanked;  // key, number
  SettingsSax sax;
  bool complete = false;
  for (int attempt = 0;; ++attempt) {
    sax = SettingsSax{};
    try {
      complete = Json::sax_parse(patched.empty() ? text : std::string_view(patched), &sax);
    } catch (const std::exception& e) {  // the reader reports through parse_error; this is a last resort
      sax.parseError = e.what();
    }
    const std::size_t length = sax.overflowToken.size();
    if (complete || length < 4 || length > sax.overflowEnd || attempt == kMaxBlankedNumbers) break;
    if (patched.empty()) patched = std::string(text);
    const std::size_t start = sax.overflowEnd - length;
    if (patched.compare(start, length, sax.overflowToken) != 0) break;
    patched.replace(start, length, "null" + std::string(length - 4, ' '));
    blanked.emplace_back(sax.overflowKey, sax.overflowToken);
  }

  if (!sax.topIsObject && sax.parseError.empty()) {
    out.problem = "top level is not a JSON object";
    return out;
  }
  if (!sax.sawFormat || !sax.formatMatches) {
    // A file cut short before its marker, or another program's file: nothing in it is ours.
    out.problem = !sax.parseError.empty() && !sax.sawFormat
                      ? "not valid JSON: " + sax.parseError
                      : "\"format\" is missing or is not \"" + std::string(kSettingsFormatMarker) + "\"";
    return out;
  }
  if (sax.sawVersion && sax.version != kSettingsFormatVersion) {
    out.problem = "version " + std::to_string(sax.version) + " is not supported (this build reads version " +
                  std::to_string(kSettingsFormatVersion) + ")";
    return out;
  }
  out.salvageable = true;
  out.entries.assign(sax.values.begin(), sax.values.end());
  out.repairs = std::move(sax.repairs);
  // The blanked numbers show up as null values; say what they were.
  for (const auto& [key, number] : blanked) {
    const std::string asNull = quotedKey(key) + " is null, not a whole number: left out";
    for (std::string& repair : out.repairs)
      if (repair == asNull) {
        repair = quotedKey(key) + " is " + shortened(number) + ", beyond any number: left out";
        break;
      }
  }
  if (!complete || !sax.parseError.empty()) {
    out.problem = "not valid JSON (cut short or damaged): " + sax.parseError;
  } else if (!sax.sawVersion) {
    out.problem = "\"version\" is missing or is not an integer";
  } else if (!sax.sawValues || !sax.valuesIsObject) {
    out.problem = "\"values\" is missing or is not a JSON object";
  }
  return out;
}

bool decodeSettings(std::string_view text, SettingsEntries& out, std::string& error) {
  out.clear();
  SettingsReading reading = readSettingsText(text);
  if (!reading.intact()) {
    error = !reading.problem.empty() ? reading.problem : reading.repairs.front();
    return false;
  }
  out = std::move(reading.entries);
  return true;
}

}  // namespace ashblade
