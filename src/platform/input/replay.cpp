/*
 * Converts replays between text and per-frame event lists, and moves those events to and from live
 * input. parse() reads the text line by line with the small helpers above it, load() adds the file
 * access, and format() writes the same syntax back. record() divides pointer positions by the
 * screen size and feed() multiplies them again, so what is stored in between is a fraction. Frames
 * sit in an ordered map, so they are written in ascending order whatever order they arrived in,
 * and events within one frame keep their order.
 */
#include "platform/input/replay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iomanip>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/core/content_json.h"
#include "platform/core/number_text.h"
#include "platform/input/input.h"
#include "platform/input/key_codes.h"
#include "platform/input/key_names.h"

namespace ashblade {

namespace {
// Dropping '\r' makes files with Windows line ends read the same. Blank text returns early because
// substr() would throw for a start of npos.
std::string trim(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

/// "X Y" as two finite numbers; nullopt otherwise.
std::optional<glm::vec2> position(const std::string& text) {
  std::istringstream in(text);
  float x = 0, y = 0;
  std::string rest;
  // Reading into `rest` catches a third word, so "0.5 0.5 x" is not a position. Text such as
  // "BuyButton" already fails at the first number.
  if (!(in >> x >> y) || (in >> rest) || !std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
  return glm::vec2(x, y);
}

/// A finger number (0 to 999), then optionally more words in `rest`.
std::optional<int> fingerNumber(const std::string& text, std::string& rest) {
  // For "0 0.92 0.85" this returns 0 and leaves "0.92 0.85" in `rest`. On failure `rest` is not
  // touched.
  std::istringstream in(text);
  std::string word;
  in >> word;
  int id = -1;
  auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), id);
  if (ec != std::errc() || p != word.data() + word.size() || id < 0 || id > 999) return std::nullopt;
  std::getline(in, rest);
  rest = trim(rest);
  return id;
}

/// Reads the value of the header line `seed N` or `frame-dt SECONDS` into `replay`; returns what
/// is wrong with it, or an empty text.
std::string headerField(const std::string& name, const std::string& value, Replay& replay) {
  // The caller passes only the two known names, so whatever is not "seed" is handled as
  // "frame-dt".
  const char* begin = value.data();
  const char* end = value.data() + value.size();
  if (name == "seed") {
    if (replay.seed) return "'seed' is given twice";
    std::uint64_t seed = 0;
    auto [p, ec] = std::from_chars(begin, end, seed);
    // Parsing as unsigned refuses a minus sign, and a number too large for 64 bits comes back as
    // an error instead of wrapping. Checking `p` against `end` refuses trailing characters.
    if (ec != std::errc() || p != end || value.empty())
      return "'seed' needs a whole number from 0 to 18446744073709551615, got '" + value + "'";
    replay.seed = seed;
    return {};
  }
  if (replay.frameSeconds) return "'frame-dt' is given twice";
  double seconds = 0;
  // Written as a negated range so that NaN, which fails every comparison, is refused too.
  if (!readDecimal(value, seconds) || !(seconds > 0 && seconds <= 1))
    return "'frame-dt' needs seconds above 0 and at most 1, got '" + value + "'";
  replay.frameSeconds = seconds;
  return {};
}

// Keeps six significant digits: 0.123456789 becomes 0.123457. For a fraction of the screen that is
// an error below a thousandth of a pixel at a width of 1920.
std::string formatNumber(float v) {
  std::ostringstream out;
  out << std::setprecision(6) << v;
  return out.str();
}
}  // namespace

std::optional<Replay> Replay::parse(const std::string& text, const std::string& fileName, std::string& error) {
  Replay replay;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  bool sawHeader = false;
  // Captures lineNo by reference, so the message carries the line being read when it is called.
  // The returned nullopt converts to parse()'s own return type.
  auto fail = [&](const std::string& what) {
    error = fileName + ":" + std::to_string(lineNo) + ": " + what;
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are skipped, so the number matches what a text editor
    // shows.
    ++lineNo;
    // The comment goes before trimming, so that the spaces in front of it go as well. It also
    // means that no argument can contain '#'.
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
    if (first == "seed" || first == "frame-dt") {
      // Once an event or an `end` line has been read, the header is closed.
      if (!replay.frames.empty() || replay.endFrame)
        return fail("'" + first + "' belongs to the header, before the first event");
      std::string value, extra;
      words >> value;
      if (words >> extra) return fail("'" + first + "' takes one value");
      if (std::string problem = headerField(first, value, replay); !problem.empty()) return fail(problem);
      continue;
    }
    std::int64_t frame = 0;
    // Lines need not be in frame order: the map sorts them, and several lines with the same frame
    // add to one list.
    auto [ptr, ec] = std::from_chars(first.data(), first.data() + first.size(), frame);
    if (ec != std::errc() || ptr != first.data() + first.size() || frame < 1)
      return fail("expected a frame number of 1 or more, got '" + first + "'");
    std::string verb;
    words >> verb;
    std::string arg;
    // Takes the rest of the line instead of one word, so names with spaces inside stay whole.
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
    } else if (verb == "pointer-down" || verb == "pointer-up" || verb == "pointer-move") {
      if (!needArg()) return fail("'" + verb + "' needs an object name or a position X Y");
      // The position is tried first and anything else counts as an object name: "0.5 0.5" is a
      // place, "BuyButton" an object. An object whose name is just two numbers can therefore not
      // be addressed by name.
      std::optional<glm::vec2> at = position(arg);
      if (verb == "pointer-move" && !at) return fail("'pointer-move' needs a position X Y");
      if (at) {
        event = verb == "pointer-down" ? InputEvent::pointerDownAt(*at)
                : verb == "pointer-up" ? InputEvent::pointerUpAt(*at)
                                       : InputEvent::pointerMoveAt(*at);
      } else {
        event = verb == "pointer-down" ? InputEvent::pointerDown(arg) : InputEvent::pointerUp(arg);
      }
    } else if (verb == "finger-down" || verb == "finger-move" || verb == "finger-up") {
      std::string rest;
      std::optional<int> finger = fingerNumber(arg, rest);
      if (!finger) return fail("'" + verb + "' needs a finger number from 0 to 999, got '" + arg + "'");
      if (verb == "finger-up") {
        if (!rest.empty()) return fail("'finger-up' takes only the finger number");
        event = InputEvent::fingerUp(*finger);
      } else {
        std::optional<glm::vec2> at = position(rest);
        if (!at) return fail("'" + verb + "' needs a finger number and a position X Y, got '" + arg + "'");
        event = verb == "finger-down" ? InputEvent::fingerDown(*finger, *at) : InputEvent::fingerMove(*finger, *at);
      }
    } else if (verb == "end") {
      // Stored apart from the events and does not stop the reading; a later `end` line replaces an
      // earlier one.
      replay.endFrame = frame;
      continue;
    } else {
      return fail("unknown event '" + verb + "'");
    }
    event.origin = fileName + ":" + std::to_string(lineNo);
    replay.frames[frame].push_back(std::move(event));
  }
  // Reached for a file of blank lines and comments only, where no single line is at fault, so the
  // message has no line number.
  if (!sawHeader) {
    error = fileName + ": empty replay (expected the header 'ashblade-replay 1')";
    return std::nullopt;
  }
  return replay;
}

// The path given here also becomes the prefix of each event's origin and of the parse errors.
std::optional<Replay> Replay::load(const std::filesystem::path& file, std::string& error) {
  auto text = readContentFile(file, file.string(), error, kMaxReplayBytes);
  if (!text) return std::nullopt;
  return parse(*text, file.string(), error);
}

// Seed and frame time have to be written before the events, because parse() refuses them
// afterwards.
std::string Replay::format() const {
  std::ostringstream out;
  out << "ashblade-replay 1\n";
  if (seed) out << "seed " << *seed << '\n';
  if (frameSeconds) {
    out << "frame-dt " << shortestText(*frameSeconds) << '\n';  // the shortest exact form
  }
  for (const auto& [frame, events] : frames) {
    for (const auto& e : events) {
      out << frame << ' ';
      switch (e.kind) {
        case InputEvent::Kind::KeyDown: out << "key-down " << keyNameFromCode(e.code); break;
        case InputEvent::Kind::KeyUp: out << "key-up " << keyNameFromCode(e.code); break;
        case InputEvent::Kind::ActionPress: out << "press " << e.name; break;
        case InputEvent::Kind::ActionRelease: out << "release " << e.name; break;
        case InputEvent::Kind::PointerDown:
        case InputEvent::Kind::PointerMove:
        case InputEvent::Kind::PointerUp: {
          const char* what = e.kind == InputEvent::Kind::PointerDown ? "down"
                             : e.kind == InputEvent::Kind::PointerMove ? "move"
                                                                       : "up";
          out << (e.isFinger() ? "finger-" : "pointer-") << what;
          if (e.isFinger()) out << ' ' << e.pointer;
          // A finger-up is written without its position even when it has one, since parse()
          // accepts nothing after the finger number there. A mouse event without a position is
          // written with its object name instead.
          if (e.hasScreen && !(e.isFinger() && e.kind == InputEvent::Kind::PointerUp))
            out << ' ' << formatNumber(e.screen.x) << ' ' << formatNumber(e.screen.y);
          else if (!e.isFinger())
            out << ' ' << e.name;
          break;
        }
      }
      out << '\n';
    }
  }
  if (endFrame) out << *endFrame << " end\n";
  return out.str();
}

// A frame without events is the normal case and queues nothing. Events are copied before scaling,
// so the stored fractions stay intact and the replay can be fed again: 0.5 becomes 960 on a screen
// 1920 wide.
void Replay::feed(std::int64_t frame, Input& input, const Screen& screen) const {
  auto it = frames.find(frame);
  if (it == frames.end()) return;
  const glm::vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
  for (InputEvent e : it->second) {
    if (e.hasScreen) e.screen *= size;
    input.queue(std::move(e));
  }
}

void Replay::record(std::int64_t frame, const std::vector<InputEvent>& events, const Screen& screen) {
  // At least 1 in each direction, so a screen with no area does not cause a division by zero.
  const glm::vec2 size(static_cast<float>(std::max(screen.width, 1)), static_cast<float>(std::max(screen.height, 1)));
  for (InputEvent e : events) {
    if (e.hasScreen) e.screen /= size;
    // A mouse release without a place or name (the window lost it) replays as a release where
    // the mouse was last.
    if (e.kind == InputEvent::Kind::PointerUp && !e.isFinger() && !e.hasScreen && e.name.empty()) continue;
    // The map entry is made only here, so a frame whose events were all skipped leaves no empty
    // list behind.
    frames[frame].push_back(std::move(e));
  }
}

}  // namespace ashblade
