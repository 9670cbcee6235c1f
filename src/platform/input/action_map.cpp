/*
 * Keeps the player's bindings beside the action definitions and works out what a device code
 * produces. define() and restoreDefaults() build keys_ and buttons_ parallel to actions_, so one
 * action index addresses all three. bind() then edits single slots, while outputsOf() and
 * conflicts() read the slots together with the fixed bindings. loadActionDefs() touches none of
 * that state: it turns a JSON controls file into a list that define() can take.
 */
#include "platform/input/action_map.h"

#include <algorithm>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/input/key_codes.h"
#include "platform/input/key_names.h"

namespace ashblade {

namespace {
// Code 0 clears a slot, so it fits both devices. Otherwise a gamepad slot takes 400 to 425 and a
// keyboard slot any other positive code, mouse buttons such as 323 included.
bool fits(ActionMap::Device device, int code) {
  if (code == 0) return true;
  return device == ActionMap::Device::Gamepad ? KeyCode::isPad(code) : code > 0 && !KeyCode::isPad(code);
}

// Cuts as well as fills: with n = 2, {32} becomes {32, 0} and a third entry would be dropped.
std::vector<int> padded(std::vector<int> codes, int n) {
  codes.resize(static_cast<std::size_t>(n), 0);
  return codes;
}
}  // namespace

void ActionMap::define(std::vector<ActionDef> actions) {
  actions_ = std::move(actions);
  // Has to follow the assignment: it resizes keys_ and buttons_ to the new action count, which
  // slots() relies on.
  restoreDefaults();
}

int ActionMap::find(const std::string& name) const {
  for (std::size_t i = 0; i < actions_.size(); ++i)
    if (actions_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Does not check the index, so callers must first make sure that it lies within actions_.
std::vector<int>& ActionMap::slots(int action, Device device) {
  return (device == Device::Keyboard ? keys_ : buttons_)[static_cast<std::size_t>(action)];
}

const std::vector<int>& ActionMap::slots(int action, Device device) const {
  return (device == Device::Keyboard ? keys_ : buttons_)[static_cast<std::size_t>(action)];
}

int ActionMap::binding(const Slot& s) const {
  // A slot out of range reads as 0, the same as an empty one.
  if (s.action < 0 || s.action >= static_cast<int>(actions_.size())) return 0;
  const std::vector<int>& v = slots(s.action, s.device);
  return s.slot >= 0 && s.slot < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(s.slot)] : 0;
}

int ActionMap::defaultBinding(const Slot& s) const {
  if (s.action < 0 || s.action >= static_cast<int>(actions_.size())) return 0;
  const ActionDef& a = actions_[static_cast<std::size_t>(s.action)];
  const std::vector<int>& v = s.device == Device::Keyboard ? a.defaultKeys : a.defaultButtons;
  // The definition's own list is not padded and may be shorter than the slot count; a missing
  // entry reads as 0, which is also what padded() stores for it.
  return s.slot >= 0 && s.slot < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(s.slot)] : 0;
}

bool ActionMap::bind(const Slot& s, int code) {
  // The action is checked before slots() indexes with it.
  if (s.action < 0 || s.action >= static_cast<int>(actions_.size()) || !fits(s.device, code)) return false;
  std::vector<int>& v = slots(s.action, s.device);
  if (s.slot < 0 || s.slot >= static_cast<int>(v.size())) return false;
  // Binding the code a slot already has succeeds but leaves generation_ alone, so menus do not
  // refresh for nothing.
  if (v[static_cast<std::size_t>(s.slot)] != code) {
    v[static_cast<std::size_t>(s.slot)] = code;
    ++generation_;
  }
  return true;
}

void ActionMap::restoreDefaults() {
  keys_.clear();
  buttons_.clear();
  for (const ActionDef& a : actions_) {
    keys_.push_back(padded(a.defaultKeys, kKeySlots));
    buttons_.push_back(padded(a.defaultButtons, kPadSlots));
  }
  // The whole reset counts as one change, even if no binding differed from its default.
  ++generation_;
}

ActionMap::Output ActionMap::outputFor(int action, Device device) const {
  const ActionDef& a = actions_[static_cast<std::size_t>(action)];
  // With gameKey 32 and screenAction "jump", the keyboard gives {32, ""} and the gamepad {0,
  // "jump"}. If only one of the two is set, both devices give that one.
  bool key = device == Device::Keyboard ? a.gameKey != 0 : a.screenAction.empty();
  return key ? Output{a.gameKey, {}} : Output{0, a.screenAction};
}

std::vector<ActionMap::Output> ActionMap::outputsOf(int code) const {
  std::vector<Output> out;
  // 0 marks an empty slot; without this return it would match every unfilled slot.
  if (code == 0) return out;
  // Two actions may share a game key, so an output already in the list is not added again.
  auto add = [&](Output o) {
    if (std::find(out.begin(), out.end(), o) == out.end()) out.push_back(std::move(o));
  };
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    const ActionDef& a = actions_[i];
    const int action = static_cast<int>(i);
    for (Device d : {Device::Keyboard, Device::Gamepad}) {
      const std::vector<int>& fixed = d == Device::Keyboard ? a.fixedKeys : a.fixedButtons;
      const std::vector<int>& bound = slots(action, d);
      if (std::count(fixed.begin(), fixed.end(), code) || std::count(bound.begin(), bound.end(), code))
        add(outputFor(action, d));
    }
  }
  return out;
}

bool ActionMap::producesGameKey(int code) const {
  return std::any_of(actions_.begin(), actions_.end(), [&](const ActionDef& a) { return a.gameKey == code; });
}

std::vector<ActionMap::Slot> ActionMap::conflicts() const {
  // Which actions each code works, fixed bindings included.
  std::vector<std::pair<int, int>> uses;  // code, action
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    // A set, so that an action with the same code in two slots counts as one use. Code 32 in both
    // slots of one action is no conflict; in one slot each of two actions it gives two uses, and
    // both slots are listed.
    std::set<int> codes;
    const ActionDef& a = actions_[i];
    for (int c : a.fixedKeys) codes.insert(c);
    for (int c : a.fixedButtons) codes.insert(c);
    for (int c : keys_[i]) codes.insert(c);
    for (int c : buttons_[i]) codes.insert(c);
    codes.erase(0);
    for (int c : codes) uses.emplace_back(c, static_cast<int>(i));
  }
  auto shared = [&](int code) {
    return std::count_if(uses.begin(), uses.end(), [&](const auto& u) { return u.first == code; }) > 1;
  };
  // Only changeable slots are reported. A fixed binding can put another action's slot in conflict
  // but has no Slot of its own.
  std::vector<Slot> out;
  for (std::size_t i = 0; i < actions_.size(); ++i)
    for (Device d : {Device::Keyboard, Device::Gamepad}) {
      const std::vector<int>& v = slots(static_cast<int>(i), d);
      for (std::size_t s = 0; s < v.size(); ++s)
        if (v[s] != 0 && shared(v[s])) out.push_back({static_cast<int>(i), d, static_cast<int>(s)});
    }
  return out;
}

// Rebuilds the full conflict list on each call; to mark many slots, call conflicts() once instead.
bool ActionMap::inConflict(const Slot& s) const {
  std::vector<Slot> all = conflicts();
  return std::find(all.begin(), all.end(), s) != all.end();
}

// ---------------------------------------------------------------------------------------------
// Controls file

std::optional<std::vector<ActionDef>> loadActionDefs(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot open the controls file";
    return std::nullopt;
  }
  // With exceptions off, bad JSON comes back as a discarded value, which is tested before anything
  // else is read.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  auto fail = [&](const std::string& what) -> std::optional<std::vector<ActionDef>> {
    error = file.string() + ": " + what;
    return std::nullopt;
  };
  if (doc.is_discarded()) return fail("not valid JSON");
  if (!doc.is_object() || doc.value("format", "") != "ashblade-controls")
    return fail("expected an object with \"format\": \"ashblade-controls\"");
  if (!doc.contains("actions") || !doc["actions"].is_array()) return fail("expected an \"actions\" list");

  std::vector<ActionDef> out;
  for (std::size_t i = 0; i < doc["actions"].size(); ++i) {
    const nlohmann::json& a = doc["actions"][i];
    // Counts from 1 and serves only until the name is known; later messages quote the name.
    const std::string where = "action " + std::to_string(i + 1);
    if (!a.is_object() || !a.contains("name") || !a["name"].is_string() || a["name"].get<std::string>().empty())
      return fail(where + ": needs a \"name\"");
    ActionDef def;
    def.name = a["name"].get<std::string>();
    const std::string named = "action \"" + def.name + "\"";
    // find() returns the first match, so a second action of the same name could not be reached by
    // name.
    for (const ActionDef& seen : out)
      if (seen.name == def.name) return fail(named + ": named twice");
    def.label = a.value("label", def.name);
    def.touch = a.value("touch", "");
    if (a.contains("screenAction")) {
      if (!a["screenAction"].is_string()) return fail(named + ": \"screenAction\" must be a text");
      def.screenAction = a["screenAction"].get<std::string>();
    }
    // Lists of key names; `pad` says whether they must be gamepad codes.
    auto codes = [&](const char* field, bool pad, int most, std::vector<int>& into) -> bool {
      // A missing list is allowed and leaves its slots empty.
      if (!a.contains(field)) return true;
      if (!a[field].is_array()) {
        error = file.string() + ": " + named + ": \"" + field + "\" must be a list of key names";
        return false;
      }
      for (const nlohmann::json& k : a[field]) {
        std::optional<int> code = k.is_string() ? keyCodeFromName(k.get<std::string>()) : std::nullopt;
        // Refuses unknown names, code 0 and codes of the other device, so a gamepad button under
        // "keys" fails here.
        if (!code || *code == 0 || KeyCode::isPad(*code) != pad) {
          error = file.string() + ": " + named + ": \"" + field + "\" has " + (k.is_string() ? "'" + k.get<std::string>() + "'" : k.dump()) +
                  (pad ? ", which is not a gamepad button" : ", which is not a key");
          return false;
        }
        into.push_back(*code);
      }
      // A limit of 0 means none, as for the fixed lists. For the slot lists it matters because
      // padded() would drop the surplus without a word.
      if (most > 0 && static_cast<int>(into.size()) > most) {
        error = file.string() + ": " + named + ": \"" + field + "\" has more than " + std::to_string(most) + " entries";
        return false;
      }
      return true;
    };
    if (a.contains("gameKey")) {
      std::optional<int> code = a["gameKey"].is_string() ? keyCodeFromName(a["gameKey"].get<std::string>()) : std::nullopt;
      if (!code || *code == 0 || KeyCode::isPad(*code)) return fail(named + ": \"gameKey\" must be the name of a key");
      def.gameKey = *code;
    }
    // Stops at the first list that fails, and codes() has already written the message to error, so
    // fail() is not used here.
    if (!codes("keys", false, ActionMap::kKeySlots, def.defaultKeys) ||
        !codes("buttons", true, ActionMap::kPadSlots, def.defaultButtons) || !codes("fixedKeys", false, 0, def.fixedKeys) ||
        !codes("fixedButtons", true, 0, def.fixedButtons))
      return std::nullopt;
    // Without either, outputFor() would yield game key 0 with an empty action name, and Input
    // would hold an action called "".
    if (def.gameKey == 0 && def.screenAction.empty()) return fail(named + ": needs a \"gameKey\" or a \"screenAction\"");
    out.push_back(std::move(def));
  }
  return out;
}

}  // namespace ashblade
