#include "platform/input/replay.h"

#include <charconv>
#include <sstream>

#include "platform/core/content_json.h"
#include "platform/input/input.h"
#include "platform/input/key_codes.h"

namespace ashblade {

namespace {
struct KeyName {
  const char* name;
  int code;
};
constexpr KeyName kKeyNames[] = {
    {"Space", KeyCode::Space},       {"Escape", KeyCode::Escape},
    {"Return", KeyCode::Return},     {"Q", KeyCode::Q},
    {"1", KeyCode::Alpha1},          {"LeftControl", KeyCode::LeftControl},
    {"Mouse0", KeyCode::Mouse0},     {"Mouse1", KeyCode::Mouse1},
    {"Left", KeyCode::LeftArrow},    {"Right", KeyCode::RightArrow},
    {"Up", KeyCode::UpArrow},        {"Down", KeyCode::DownArrow},
    {"A", KeyCode::A},               {"D", KeyCode::D},
    {"W", KeyCode::W},               {"S", KeyCode::S},
    {"E", KeyCode::E},               {"F", KeyCode::F},
};

std::string trim(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}
}  // namespace

std::optional<int> keyCodeFromName(const std::string& name) {
  for (const auto& k : kKeyNames)
    if (name == k.name) return k.code;
  int code = 0;
  auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), code);
  // Devices deliver codes below 512 (characters, arrows, modifiers, mouse buttons).
  if (ec == std::errc() && ptr == name.data() + name.size() && code >= 0 && code < 512) return code;
  return std::nullopt;
}

std::string keyNameFromCode(int code) {
  for (const auto& k : kKeyNames)
    if (k.code == code) return k.name;
  // "1" names the key 1 (code 49), so code 1 is written "01" to read back as itself.
  std::string decimal = std::to_string(code);
  for (const auto& k : kKeyNames)
    if (decimal == k.name) return "0" + decimal;
  return decimal;
}

std::optional<Replay> Replay::parse(const std::string& text, const std::string& fileName, std::string& error) {
  Replay replay;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  bool sawHeader = false;
  auto fail = [&](const std::string& what) {
    error = fileName + ":" + std::to_string(lineNo) + ": " + what;
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    line = trim(line);
    if (line.empty()) continue;
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (!sawHeader) {
      int version = 0;
      if (first != "ashblade-replay" || !(words >> version) || version != 1)
        return fail("expected the header 'ashblade-replay 1'");
      sawHeader = true;
      continue;
    }
    std::int64_t frame = 0;
    auto [ptr, ec] = std::from_chars(first.data(), first.data() + first.size(), frame);
    if (ec != std::errc() || ptr != first.data() + first.size() || frame < 1)
      return fail("expected a frame number of 1 or more, got '" + first + "'");
    std::string verb;
    words >> verb;
    std::string arg;
    std::getline(words, arg);
    arg = trim(arg);
    auto needArg = [&]() { return !arg.empty(); };
    InputEvent event;
    if (verb == "key-down" || verb == "key-up") {
      auto code = keyCodeFromName(arg);
      if (!code) return fail("unknown key '" + arg + "'");
      event = verb == "key-down" ? InputEvent::keyDown(*code) : InputEvent::keyUp(*code);
    } else if (verb == "press" || verb == "release") {
      if (!needArg()) return fail("'" + verb + "' needs an action name");
      event = verb == "press" ? InputEvent::press(arg) : InputEvent::release(arg);
    } else if (verb == "pointer-down" || verb == "pointer-up") {
      if (!needArg()) return fail("'" + verb + "' needs an object name");
      event = verb == "pointer-down" ? InputEvent::pointerDown(arg) : InputEvent::pointerUp(arg);
    } else if (verb == "end") {
      replay.endFrame = frame;
      continue;
    } else {
      return fail("unknown event '" + verb + "'");
    }
    event.origin = fileName + ":" + std::to_string(lineNo);
    replay.frames[frame].push_back(std::move(event));
  }
  if (!sawHeader) {
    error = fileName + ": empty replay (expected the header 'ashblade-replay 1')";
    return std::nullopt;
  }
  return replay;
}

std::optional<Replay> Replay::load(const std::filesystem::path& file, std::string& error) {
  auto text = readContentFile(file, file.string(), error, kMaxReplayBytes);
  if (!text) return std::nullopt;
  return parse(*text, file.string(), error);
}

std::string Replay::format() const {
  std::ostringstream out;
  out << "ashblade-replay 1\n";
  for (const auto& [frame, events] : frames) {
    for (const auto& e : events) {
      out << frame << ' ';
      switch (e.kind) {
        case InputEvent::Kind::KeyDown: out << "key-down " << keyNameFromCode(e.code); break;
        case InputEvent::Kind::KeyUp: out << "key-up " << keyNameFromCode(e.code); break;
        case InputEvent::Kind::ActionPress: out << "press " << e.name; break;
        case InputEvent::Kind::ActionRelease: out << "release " << e.name; break;
        case InputEvent::Kind::PointerDown: out << "pointer-down " << e.name; break;
        case InputEvent::Kind::PointerUp: out << "pointer-up " << e.name; break;
      }
      out << '\n';
    }
  }
  if (endFrame) out << *endFrame << " end\n";
  return out.str();
}

void Replay::feed(std::int64_t frame, Input& input) const {
  auto it = frames.find(frame);
  if (it == frames.end()) return;
  for (const auto& e : it->second) input.queue(e);
}

void Replay::record(std::int64_t frame, const std::vector<InputEvent>& events) {
  for (const auto& e : events) {
    // Live pointer events are recorded by the object they hit (resolved by the runtime); raw
    // screen positions without a name cannot be replayed and are skipped.
    if ((e.kind == InputEvent::Kind::PointerDown || e.kind == InputEvent::Kind::PointerUp) && e.name.empty())
      continue;
    frames[frame].push_back(e);
  }
}

}  // namespace ashblade
