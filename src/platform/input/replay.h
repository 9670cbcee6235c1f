#pragma once
// Input replays: plain text a person can write by hand (see docs/replay-format.md).
//
//   ashblade-replay 1
//   seed     1
//   frame-dt 0.02
//   # frame  event         argument
//   12       key-down      Space
//   40       press         right
//   95       release       right
//   120      pointer-down  BuyButton
//   130      finger-down   0 0.92 0.85
//   140      finger-up     0
//   600      end
//
// Pointer positions are fractions of the screen (0..1 from the top left), so a replay plays the
// same on any screen size; in `frames` they are kept as such, and feed() turns them into pixels.
// A replay recorded from a run and played back with the same seed, frame time and start scene
// reproduces that run exactly; the header carries the seed and the frame time, so that the file
// alone says how to play it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/screen.h"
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
  /// Seed of the random source the run was made with (header line `seed N`), when given.
  std::optional<std::uint64_t> seed;
  /// Fixed frame time in seconds the run was made with (header line `frame-dt SECONDS`, above 0
  /// and at most 1), when given.
  std::optional<double> frameSeconds;

  /// Parses a replay; on failure returns nullopt and sets `error` to "<file>:<line>: <what>".
  /// Each event remembers its line (InputEvent::origin), so that one naming an object or an
  /// action that does not exist when it is played is reported with its line.
  static std::optional<Replay> parse(const std::string& text, const std::string& fileName, std::string& error);
  static std::optional<Replay> load(const std::filesystem::path& file, std::string& error);
  std::string format() const;

  /// Queues the events of `frame` into `input` (call just before that frame begins), with
  /// pointer positions on `screen`.
  void feed(std::int64_t frame, Input& input, const Screen& screen) const;
  /// Adds a frame's events, pointer positions taken on `screen`.
  void record(std::int64_t frame, const std::vector<InputEvent>& events, const Screen& screen);
};

}  // namespace ashblade
