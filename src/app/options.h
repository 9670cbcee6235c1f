#pragma once
// Command-line options of the ashblade executable.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/field_setting.h"
#include "app/service_settings.h"
#include "platform/debug/dump_schedule.h"
#include "platform/debug/state_record.h"

namespace ashblade {

struct Options {
  bool help = false;
  bool headless = false;
  std::optional<std::string> scene;     // name, build index or file
  std::optional<long long> frames;      // stop after this many frames
  double frameDt = 1.0 / 61.0;          // fixed frame time of headless runs and replays, seconds
  std::uint64_t seed = 0x5eed;
  bool frameDtGiven = false;            // --frame-dt was on the command line
  bool seedGiven = false;               // --seed was on the command line
  std::optional<std::string> saveDir;
  std::optional<std::string> contentDir;
  std::optional<std::string> record;
  std::optional<std::string> replay;
  std::optional<std::string> dumpState;
  /// State records over time (JSON Lines): which frames, which objects, and where (default:
  /// standard output).
  DumpSchedule dumpSchedule;
  DumpFilter dumpFilter;
  std::optional<std::string> dumpLines;
  /// Scene files whose objects join the start scene, and fields set in it, before its first frame.
  std::vector<std::string> add;
  /// Scene files whose objects join a scene of the build list each time it loads: (scene, file).
  std::vector<std::pair<std::string, std::string>> addIn;
  std::vector<FieldSetting> set;
  std::optional<std::string> screenshot;
  /// Service settings: a file (--config) and the flags' own values, which win over it.
  std::optional<std::string> config;
  ServiceSettings services;
  /// Heat map picture of the run (and its samples beside it), and earlier runs' samples to add.
  std::optional<std::string> heatmap;
  std::vector<std::string> heatmapAdd;
  /// The designer overlay is shown from the start (F3 toggles it in a window).
  bool overlay = false;
  std::optional<std::string> pushEvents;  // test hook: device events pushed into SDL's queue
};

/// Parses argv; on a bad argument returns nullopt and sets `error` to a one-line reason.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string usage();

}  // namespace ashblade
