#pragma once
// Input replays: plain text a person can write by hand (see docs/replay-format.md).
//
//   ashblade-replay 1
//   # frame  event         argument
//   12       key-down      Space
//   40       press         right
//   95       release       right
//   120      pointer-down  BuyButton
//   600      end
//
// A replay recorded from a run and played back with the same seed, frame time and start scene
// reproduces that run exactly.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/input_event.h"

namespace ashblade {

class Input;

/// Replays of long sessions stay far below this; a larger file is not read.
inline constexpr std::size_t kMaxReplayBytes = 16u << 20;

struct Replay {
  /// Events by the frame (1-based frame count) in which they become visible.
  std::map<std::int64_t, std::vector<InputEvent>> frames;
  /// Last frame to run, when the file says so.
  std::optional<std::int64_t> endFrame;

  /// Parses a replay; on failure returns nullopt and sets `error` to "<file>:<line>: <what>".
  /// Each event remembers its line (InputEvent::origin), so that one naming an object or an
  /// action that does not exist when it is played is reported with its line.
  static std::optional<Replay> parse(const std::string& text, const std::string& fileName, std::string& error);
  static std::optional<Replay> load(const std::filesystem::path& file, std::string& error);
  std::string format() const;

  /// Queues the events of `frame` into `input` (call just before that frame begins).
  void feed(std::int64_t frame, Input& input) const;
  void record(std::int64_t frame, const std::vector<InputEvent>& events);
};

/// Key code for a key name used in replay files ("Space", "Escape", "Q", "1", "LeftControl",
/// "Mouse1", "Left", "Right", "Up", "Down", "A", "D") or a decimal code; nullopt when unknown.
std::optional<int> keyCodeFromName(const std::string& name);
std::string keyNameFromCode(int code);

}  // namespace ashblade
