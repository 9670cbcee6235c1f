#include "app/options.h"

#include <charconv>
#include <stdexcept>

namespace ashblade {

std::string usage() {
  return R"(Usage: ashblade [options]

  --help                 show this help and exit
  --headless             no window and no sound device
  --scene NAME|INDEX|FILE
                         start in a scene of the build list (by name or build index) or any
                         scene file
  --frames N             stop after N frames
  --frame-dt SECONDS     fixed frame time of headless runs (default: the replay's, else 1/61)
  --seed S               seed of the random source (default: the replay's, else 24301)
  --save-dir DIR         folder of the settings store (default: the user's data folder)
  --content DIR          content folder (default: the one installed beside the
                         executable, else the source tree's)
  --record FILE          record the input of this run as a replay
  --replay FILE          play a recorded or hand-written input replay, with the seed and
                         frame time its header names unless --seed or --frame-dt is given
  --dump-state FILE      at the end, write every object and the settings store as JSON
  --screenshot FILE      at the end, write the last frame as a PNG (works headless)
  --push-events FILE     (tests) push the device events of a replay-format file into the
                         window's SDL event queue at their frames, so they take the path a
                         player's keys, clicks, touches and gamepad buttons take
)";
}

namespace {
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
    auto value = [&](const char* what) -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        error = a + " needs " + what;
        return std::nullopt;
      }
      return args[++i];
    };
    if (a == "--help" || a == "-h") {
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
        if (used != v->size()) throw std::invalid_argument("trailing");
      } catch (const std::exception&) {
        error = "--frame-dt needs seconds, got '" + *v + "'";
        return std::nullopt;
      }
      if (!(dt > 0 && dt <= 1)) {
        error = "--frame-dt must be above 0 and at most 1 second, got '" + *v + "'";
        return std::nullopt;
      }
      o.frameDt = dt;
      o.frameDtGiven = true;
    } else if (a == "--seed") {
      auto v = value("a number");
      if (!v) return std::nullopt;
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
  if (o.pushEvents && o.headless) {
    error = "--push-events needs the window (leave out --headless)";
    return std::nullopt;
  }
  if (o.record && o.replay) {
    error = "--record and --replay cannot be used together";
    return std::nullopt;
  }
  return o;
}

}  // namespace ashblade
