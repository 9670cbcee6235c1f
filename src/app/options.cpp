/*
 * Turns the command line into an Options value in one pass from left to right, and holds the help
 * text. A branch that needs a value fetches it through a shared helper that moves the index on,
 * then stores it as it is or checks it first. The first fault sets the error and ends the parse
 * with nullopt, so the caller gets no half-filled result. Rules between flags wait until the pass
 * is over, when their order on the command line no longer matters.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace ashblade {

// The defaults quoted here are plain text, not read from Options: 1/61 stands for frameDt and
// 24301 for the seed 0x5eed. Change both places together. The raw string starts right after its
// bracket, so the output has no blank first line.
std::string usage() {
  return R"(Usage: ashblade [options]

  --help                 show this help and exit
  --headless             no window and no sound device
  --scene NAME|INDEX|FILE
                         start in a scene of the build list (by name or build index) or any
                         scene file
  --frames N             stop after N frames
  --frame-dt SECONDS     fixed frame time of headless runs and replays (default: the
                         replay's, else 1/61)
  --seed S               seed of the random source (default: the replay's, else 24301)
  --save-dir DIR         folder of the settings store (default: the user's data folder)
  --content DIR          content folder (default: the one installed beside the
                         executable, else the source tree's)
  --record FILE          record the input of this run as a replay
  --replay FILE          play a recorded or hand-written input replay, with the seed and
                         frame time its header names unless --seed or --frame-dt is given
  --dump-state FILE      at the end, write every object and the settings store as JSON
  --dump-every N         write a state record (one JSON line) after every N-th frame, before
                         that frame's quit step
  --dump-at F1,F2,...    write a state record after each of these frames
  --dump-filter PATH[,PATH...]
                         records hold only these objects (by path or name) and what lies
                         under them; may be given more than once
  --dump-lines FILE      where the records go (default: standard output); see
                         docs/dump-format.md
  --add FILE             build the objects of a scene file into the start scene (probes,
                         a hero at a spot); may be given more than once
  --add-in SCENE FILE    build the objects of a scene file into the scene SCENE each time it
                         loads (a level reached through a replay); may be repeated
  --set PATH.Component.field=VALUE
                         set a field of an object of the start scene before its first
                         frame (VALUE in the scene format's notation); may be repeated
  --config FILE          service settings for this run: the frames a background scene load
                         takes and the ad placements' timings (see README)
  --load-frames N        a background scene load (the loading screen) takes N frames
  --ad PLACEMENT.key=VALUE
                         set an ad placement's timing (videoSeconds, readySeconds,
                         skippable, rewarded, ...); may be repeated
  --heatmap FILE.png     at the end, write a picture of the level the hero spent the most
                         time in, with where it spent time and where it died, and the
                         samples beside it (FILE.json)
  --heatmap-add FILE.json
                         add an earlier run's samples to the heat map; may be repeated
                         (tools/heatmap.py runs many replays so)
  --overlay              show the designer overlay from the start (frame rate, collider
                         outlines, enemy states, platform and trap cycles); F3 toggles it
                         in the window, and screenshots include it
  --screenshot FILE      at the end, write the last frame as a PNG (works headless)
  --push-events FILE     (tests) push the device events of a replay-format file into the
                         window's SDL event queue at their frames, so they take the path a
                         player's keys, clicks, touches and gamepad buttons take
)";
}

namespace {
// Succeeds only when the whole string is the number. std::from_chars takes no leading space or
// plus sign and reports a value too large for T, and the pointer check turns down leftovers: "12x"
// stops at the x, and "" fails at once.
template <class T>
bool parseNumber(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the flag and steps i onto it, so the loop's ++i then goes on to the
    // next flag. The text isn't looked at: in "--scene --headless" the scene is named
    // "--headless". The reference a stays on the flag, so the error names it even for a second
    // value.
    auto value = [&](const char* what) -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        error = a + " needs " + what;
        return std::nullopt;
      }
      return args[++i];
    };
    if (a == "--help" || a == "-h") {
      // The pass goes on after this, so a bad argument later on the line still gives an error
      // instead of the help.
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--scene") {
      auto v = value("a scene name, build index or file");
      if (!v) return std::nullopt;
      o.scene = *v;
    } else if (a == "--frames") {
      auto v = value("a number of frames");
      if (!v) return std::nullopt;
      long long n = 0;
      // 0 is allowed: RunLimits::reached is then true before the first frame, and a headless run
      // plays none.
      if (!parseNumber(*v, n) || n < 0) {
        error = "--frames needs a whole number of 0 or more, got '" + *v + "'";
        return std::nullopt;
      }
      o.frames = n;
    } else if (a == "--frame-dt") {
      auto v = value("seconds");
      if (!v) return std::nullopt;
      double dt = 0;
      try {
        std::size_t used = 0;
        dt = std::stod(*v, &used);
        // std::stod stops quietly at the first character it can't use: "0.02s" gives 0.02 with
        // used at 4 of 5. Throwing here sends that case to the same message as text that is no
        // number or is out of range.
        if (used != v->size()) throw std::invalid_argument("trailing");
      } catch (const std::exception&) {
        error = "--frame-dt needs seconds, got '" + *v + "'";
        return std::nullopt;
      }
      // Written as a negated range so that NaN, which std::stod accepts and which fails every
      // comparison, is turned down too.
      if (!(dt > 0 && dt <= 1)) {
        error = "--frame-dt must be above 0 and at most 1 second, got '" + *v + "'";
        return std::nullopt;
      }
      o.frameDt = dt;
      // applyReplaySettings looks at this flag, not at the value, so a frame time given here wins
      // over the replay's even when it equals the default.
      o.frameDtGiven = true;
    } else if (a == "--seed") {
      auto v = value("a number");
      if (!v) return std::nullopt;
      // The seed is unsigned, so a leading minus is an error and doesn't wrap around to a huge
      // number.
      if (!parseNumber(*v, o.seed)) {
        error = "--seed needs a whole number, got '" + *v + "'";
        return std::nullopt;
      }
      o.seedGiven = true;
    } else if (a == "--save-dir") {
      auto v = value("a folder");
      if (!v) return std::nullopt;
      o.saveDir = *v;
    } else if (a == "--content") {
      auto v = value("a folder");
      if (!v) return std::nullopt;
      o.contentDir = *v;
    } else if (a == "--record") {
      auto v = value("a file");
      if (!v) return std::nullopt;
      o.record = *v;
    } else if (a == "--replay") {
      auto v = value("a file");
      if (!v) return std::nullopt;
      o.replay = *v;
    } else if (a == "--dump-state") {
      auto v = value("a file");
      if (!v) return std::nullopt;
      o.dumpState = *v;
    } else if (a == "--dump-every") {
      auto v = value("a number of frames");
      if (!v) return std::nullopt;
      std::int64_t n = 0;
      if (!parseNumber(*v, n) || n < 1) {
        error = "--dump-every needs a whole number of 1 or more, got '" + *v + "'";
        return std::nullopt;
      }
      o.dumpSchedule.every = n;
    } else if (a == "--dump-at") {
      auto v = value("frame numbers separated by commas");
      // The order of the two tests matters: *v may be read only once v is known to hold a value.
      if (!v || !o.dumpSchedule.parseFrames(*v, error)) return std::nullopt;
    } else if (a == "--dump-filter") {
      auto v = value("object paths separated by commas");
      if (!v) return std::nullopt;
      std::size_t start = 0;
      // The <= lets the loop run once more at the very end of the text, so a trailing comma or an
      // empty value is reported as an empty path. For "A,B" start goes 0, 2, 4 and the loop ends
      // past size 3; for "A," it reaches 2, equal to the size, and finds "".
      while (start <= v->size()) {
        std::size_t comma = std::min(v->find(',', start), v->size());
        std::string path = v->substr(start, comma - start);
        if (path.empty()) {
          error = "--dump-filter: an empty object path in '" + *v + "'";
          return std::nullopt;
        }
        // Appended, so the paths of a repeated flag add up.
        o.dumpFilter.paths.push_back(path);
        start = comma + 1;
      }
    } else if (a == "--dump-lines") {
      auto v = value("a file");
      if (!v) return std::nullopt;
      o.dumpLines = *v;
    } else if (a == "--config") {
      auto v = value("a settings file");
      if (!v) return std::nullopt;
      o.config = *v;
    } else if (a == "--load-frames") {
      auto v = value("a number of frames");
      if (!v) return std::nullopt;
      int n = 0;
      if (!parseNumber(*v, n) || n < 1 || n > 100000) {
        error = "--load-frames needs a whole number from 1 to 100000, got '" + *v + "'";
        return std::nullopt;
      }
      o.services.loadFrames = n;
    } else if (a == "--ad") {
      auto v = value("PLACEMENT.key=VALUE");
      if (!v || !o.services.addAdFlag(*v, error)) return std::nullopt;
    } else if (a == "--heatmap") {
      auto v = value("a PNG file");
      if (!v) return std::nullopt;
      o.heatmap = *v;
    } else if (a == "--heatmap-add") {
      auto v = value("a heat map's samples (.json)");
      if (!v) return std::nullopt;
      o.heatmapAdd.push_back(*v);
    } else if (a == "--overlay") {
      o.overlay = true;
    } else if (a == "--add") {
      auto v = value("a scene file");
      if (!v) return std::nullopt;
      o.add.push_back(*v);
    } else if (a == "--add-in") {
      // Two calls take two arguments, the scene first. They must stay separate statements, since
      // each one moves i.
      auto scene = value("a scene name and a scene file");
      if (!scene) return std::nullopt;
      auto file = value("a scene file after the scene name");
      if (!file) return std::nullopt;
      o.addIn.emplace_back(*scene, *file);
    } else if (a == "--set") {
      auto v = value("PATH.Component.field=VALUE");
      if (!v) return std::nullopt;
      // Only the text is parsed here; main applies the setting once the start scene is loaded.
      auto setting = FieldSetting::parse(*v, error);
      if (!setting) return std::nullopt;
      o.set.push_back(std::move(*setting));
    } else if (a == "--screenshot") {
      auto v = value("a file");
      if (!v) return std::nullopt;
      o.screenshot = *v;
    } else if (a == "--push-events") {
      auto v = value("a file");
      if (!v) return std::nullopt;
      o.pushEvents = *v;
    } else {
      error = "unknown option '" + a + "' (see --help)";
      return std::nullopt;
    }
  }
  // The checks from here on compare flags with each other, so they need the finished Options:
  // "--dump-lines F --dump-every 5" is as good as the reverse.
  if (o.pushEvents && o.headless) {
    error = "--push-events needs the window (leave out --headless)";
    return std::nullopt;
  }
  if (o.dumpSchedule.empty() && (o.dumpLines || !o.dumpFilter.paths.empty())) {
    // When both flags were given, the message names --dump-lines.
    error = std::string(o.dumpLines ? "--dump-lines" : "--dump-filter") + " needs --dump-every or --dump-at";
    return std::nullopt;
  }
  if (!o.heatmapAdd.empty() && !o.heatmap) {
    error = "--heatmap-add needs --heatmap";
    return std::nullopt;
  }
  if (o.record && o.replay) {
    error = "--record and --replay cannot be used together";
    return std::nullopt;
  }
  return o;
}

}  // namespace ashblade
