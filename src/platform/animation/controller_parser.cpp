/*
 * Turns the JSON of a controller file into an AnimatorController and throws a ContentError naming
 * the place at the first fault it meets. The steps run in an order that later ones rely on:
 * parameters and clips, then states with their hooks and transitions, then the any-state
 * transitions and the default state. Names in the file become indices into the controller's
 * vectors, looked up in the partly built controller. Single values are read by the field codecs,
 * and the helpers at the top add the location to the codecs' errors.
 */
#include "platform/animation/controller_parser.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string_view>

#include "platform/animation/hook_registry.h"
#include "platform/reflect/field_codec.h"
#include "platform/reflect/field_context.h"
#include "platform/scene/content_error.h"

namespace ashblade {

namespace {

constexpr std::string_view kFormat = "ashblade-animation";

// Being noreturn, it lets read, require and the lookups below go on as if the checked value
// exists, with no return on the failing path.
[[noreturn]] void fail(const std::string& where, const std::string& what) { throw ContentError(where + ": " + what); }

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

void checkObject(const Json& j, const std::string& where) {
  if (!j.is_object()) fail(where, "expected an object, got " + detail::describe(j));
}

// Refuses keys outside the allowed list, so a misspelt optional key is reported and does not
// quietly leave its default in place. It checks for an object first, so callers may use member on
// j afterwards.
void checkKeys(const Json& j, std::initializer_list<std::string_view> allowed, const std::string& where) {
  checkObject(j, where);
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
      fail(where, "unknown key " + inQuotes(it.key()));
}

// The pointer leads into j itself, so it must not outlive the document. A key that is present with
// a JSON null still gives a pointer, which leaves the codec to accept or refuse it.
const Json* member(const Json& j, std::string_view key) {
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

// Reads a value with the field codecs, naming the key on failure.
template <class T>
T read(const Json& j, std::string_view key, const std::string& where, const FieldContext& ctx) {
  try {
    return FieldCodec<T>::read(j, ctx);
  } catch (const FieldError& e) {
    // A FieldError says only what is wrong with the value; it is rethrown as a ContentError that
    // also says where.
    fail(where, inQuotes(key) + ": " + e.what());
  }
}

template <class T>
T require(const Json& parent, std::string_view key, const std::string& where, const FieldContext& ctx) {
  const Json* j = member(parent, key);
  if (!j) fail(where, "missing " + inQuotes(key));
  return read<T>(*j, key, where, ctx);
}

// The fallback stands in for an absent key only. A key that is present with an unusable value
// fails just as in require.
template <class T>
T optional(const Json& parent, std::string_view key, T fallback, const std::string& where, const FieldContext& ctx) {
  const Json* j = member(parent, key);
  return j ? read<T>(*j, key, where, ctx) : fallback;
}

float positive(float v, std::string_view key, const std::string& where) {
  // Written as a negated comparison so that NaN, which is not above 0, is refused too.
  if (!(v > 0)) fail(where, inQuotes(key) + ": expected a number above 0, got " + std::to_string(v));
  return v;
}

std::string nonEmpty(std::string v, std::string_view key, const std::string& where) {
  if (v.empty()) fail(where, inQuotes(key) + ": must not be empty");
  return v;
}

// The array and size tests come first and short-circuit, so the four elements exist and are
// numbers when they are indexed below. Zeros pass, since a width of 0 stands for the whole image.
Rect readRect(const Json& j, const std::string& where) {
  if (!j.is_array() || j.size() != 4 || !std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_number(); }))
    fail(where, "\"rect\": expected [x, y, w, h] in pixels, got " + detail::describe(j));
  Rect r{detail::number(j[0]), detail::number(j[1]), detail::number(j[2]), detail::number(j[3])};
  if (r.x < 0 || r.y < 0 || r.w < 0 || r.h < 0) fail(where, "\"rect\": values must not be negative");
  return r;
}

// Serves a single parse call. It keeps references to the file name, the hook registry and the
// field context, so these must outlive it, and a plain pointer to the controller that parse owns.
class Parser {
 public:
  Parser(const std::string& file, const HookRegistry& hooks, const FieldContext& ctx)
      : file_(file), hooks_(hooks), ctx_(ctx) {}

  std::shared_ptr<const AnimatorController> parse(const Json& doc) {
    checkKeys(doc, {"format", "parameters", "clips", "states", "anyState", "defaultState", "comment"}, file_);
    const Json* format = member(doc, "format");
    if (!format || !format->is_string() || *format != kFormat)
      fail(file_, "\"format\" must be \"" + std::string(kFormat) + "\"");

    auto out = std::make_shared<AnimatorController>();
    out->file = file_;
    // The parse functions fill the controller through this pointer while `out` owns it. If one of
    // them throws, `out` releases the half-built controller and the caller receives none.
    controller_ = out.get();
    // Parameters may be absent, but they have to be read before any transition, because conditions
    // look them up by name.
    if (const Json* p = member(doc, "parameters")) parseParameters(*p);
    // A missing "clips" or "states" arrives as a null pointer and is reported by the function
    // called. Clips go first because each state resolves its clip name at once.
    parseClips(member(doc, "clips"));
    parseStates(member(doc, "states"));
    // Read after the states because the targets are looked up among them.
    if (const Json* any = member(doc, "anyState")) {
      if (!any->is_array()) fail(file_, "\"anyState\": expected a list of transitions");
      for (std::size_t i = 0; i < any->size(); ++i)
        out->anyState.push_back(parseTransition((*any)[i], file_ + ": anyState transition " + std::to_string(i + 1), true));
    }
    std::string initial = require<std::string>(doc, "defaultState", file_, ctx_);
    auto index = out->findState(initial);
    if (!index) fail(file_, "\"defaultState\": unknown state " + inQuotes(initial));
    out->defaultState = *index;
    return out;
  }

 private:
  void parseParameters(const Json& params) {
    checkObject(params, file_ + ": \"parameters\"");
    for (auto it = params.begin(); it != params.end(); ++it) {
      std::string where = file_ + ": parameter " + inQuotes(it.key());
      checkKeys(it.value(), {"type", "default", "comment"}, where);
      AnimationParameter p;
      p.name = it.key();
      std::string type = require<std::string>(it.value(), "type", where, ctx_);
      if (type == "bool") {
        p.kind = AnimationParameter::Kind::Bool;
        p.defaultValue = optional<bool>(it.value(), "default", false, where, ctx_);
      } else if (type == "trigger") {
        p.kind = AnimationParameter::Kind::Trigger;
        // Even a default of false is refused here, so the file cannot suggest that a trigger has a
        // starting value.
        if (member(it.value(), "default")) fail(where, "\"default\": a trigger always starts unset");
      } else {
        fail(where, "\"type\": expected \"bool\" or \"trigger\", got " + inQuotes(type));
      }
      // The position in this vector is the index that the transition conditions store.
      controller_->parameters.push_back(std::move(p));
    }
  }

  void parseClips(const Json* clips) {
    if (!clips) fail(file_, "missing \"clips\"");
    checkObject(*clips, file_ + ": \"clips\"");
    for (auto it = clips->begin(); it != clips->end(); ++it)
      controller_->clips.push_back(parseClip(it.key(), it.value(), file_ + ": clip " + inQuotes(it.key())));
  }

  AnimationClip parseClip(const std::string& name, const Json& j, const std::string& where) {
    checkKeys(j, {"loop", "events", "frames", "image", "sheet", "frameSize", "columns", "frameDuration", "comment"}, where);
    AnimationClip clip;
    clip.name = name;
    clip.loop = optional<bool>(j, "loop", true, where, ctx_);
    const Json* frames = member(j, "frames");
    if (!frames || !frames->is_array() || frames->empty()) fail(where, "\"frames\": expected a list of at least one frame");
    // The presence of "sheet" alone chooses the layout: with it frames are cell numbers, without
    // it they are objects with their own duration.
    if (member(j, "sheet")) parseGridFrames(j, *frames, clip, where);
    else parseListedFrames(j, *frames, clip, where);

    // Durations 0.25, 0.25 and 0.5 give ends 0.25, 0.5 and 1.0. The length is the same running
    // sum, so it equals the last end exactly, and it must be known before the event times are
    // checked.
    float end = 0;
    for (const SpriteFrame& f : clip.frames) clip.frameEnds.push_back(end += f.duration);
    clip.length = end;

    if (const Json* events = member(j, "events")) {
      if (!events->is_array()) fail(where, "\"events\": expected a list");
      for (std::size_t i = 0; i < events->size(); ++i) {
        std::string at = where + ": event " + std::to_string(i + 1);
        const Json& e = (*events)[i];
        checkKeys(e, {"time", "call", "comment"}, at);
        ClipEvent ev;
        ev.time = require<float>(e, "time", at, ctx_);
        // Both ends are allowed, so an event may sit exactly at the clip's length.
        if (ev.time < 0 || ev.time > clip.length)
          fail(at, "\"time\": " + std::to_string(ev.time) + " is outside the clip (0 to " + std::to_string(clip.length) + " s)");
        ev.call = nonEmpty(require<std::string>(e, "call", at, ctx_), "call", at);
        clip.events.push_back(std::move(ev));
      }
      // The file may list events in any order. The sort is stable so that events sharing a time
      // keep the order they were written in.
      std::stable_sort(clip.events.begin(), clip.events.end(),
                       [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    return clip;
  }

  // "sheet" + "frameSize" + "columns": frames are cell indices, row by row from the top-left.
  void parseGridFrames(const Json& j, const Json& frames, AnimationClip& clip, const std::string& where) {
    if (member(j, "image")) fail(where, "\"image\": a clip takes either \"sheet\" or \"image\"");
    std::string sheet = nonEmpty(require<std::string>(j, "sheet", where, ctx_), "sheet", where);
    glm::vec2 size = require<glm::vec2>(j, "frameSize", where, ctx_);
    if (!(size.x > 0 && size.y > 0)) fail(where, "\"frameSize\": width and height must be above 0");
    int columns = require<int>(j, "columns", where, ctx_);
    // Also keeps the division and remainder by columns below from dividing by zero.
    if (columns < 1) fail(where, "\"columns\": must be at least 1");
    // Either one number used for each frame or a list with one number per frame.
    const Json* durations = member(j, "frameDuration");
    if (!durations) fail(where, "missing \"frameDuration\"");
    // The sizes must match because the loop below indexes the list by frame number.
    if (durations->is_array() && durations->size() != frames.size())
      fail(where, "\"frameDuration\": the list has " + std::to_string(durations->size()) + " values for " +
                      std::to_string(frames.size()) + " frames");
    for (std::size_t i = 0; i < frames.size(); ++i) {
      std::string at = where + ": frame " + std::to_string(i + 1);
      // Cell numbers start at 0, while the frame number in the error text starts at 1.
      int cell = read<int>(frames[i], "frames", at, ctx_);
      if (cell < 0) fail(at, "\"frames\": cell index must not be negative");
      SpriteFrame f;
      f.image = sheet;
      // With 4 columns and 32 by 48 cells, cell 6 is in column 6 % 4 = 2 and row 6 / 4 = 1, so its
      // corner is at x = 64, y = 48.
      f.source = Rect{static_cast<float>(cell % columns) * size.x, static_cast<float>(cell / columns) * size.y, size.x, size.y};
      const Json& d = durations->is_array() ? (*durations)[i] : *durations;
      f.duration = positive(read<float>(d, "frameDuration", at, ctx_), "frameDuration", at);
      clip.frames.push_back(std::move(f));
    }
  }

  void parseListedFrames(const Json& j, const Json& frames, AnimationClip& clip, const std::string& where) {
    // These keys would have no effect without a sheet, so they are reported instead of being
    // ignored.
    for (const char* gridKey : {"frameSize", "columns", "frameDuration"})
      if (member(j, gridKey)) fail(where, inQuotes(gridKey) + ": only used with \"sheet\"");
    // The clip's image is the default for frames that name none. It may be missing here; the check
    // in the loop fails only for a frame that ends up with no image from either place.
    std::string image = optional<std::string>(j, "image", "", where, ctx_);
    for (std::size_t i = 0; i < frames.size(); ++i) {
      std::string at = where + ": frame " + std::to_string(i + 1);
      const Json& fj = frames[i];
      checkKeys(fj, {"image", "rect", "duration"}, at);
      SpriteFrame f;
      f.image = nonEmpty(optional<std::string>(fj, "image", image, at, ctx_), "image", at);
      if (const Json* r = member(fj, "rect")) f.source = readRect(*r, at);
      f.duration = positive(require<float>(fj, "duration", at, ctx_), "duration", at);
      clip.frames.push_back(std::move(f));
    }
  }

  void parseStates(const Json* states) {
    if (!states) fail(file_, "missing \"states\"");
    checkObject(*states, file_ + ": \"states\"");
    if (states->empty()) fail(file_, "\"states\": needs at least one state");
    // Names first, so that transitions can point at states listed later.
    for (auto it = states->begin(); it != states->end(); ++it) {
      AnimationState s;
      s.name = it.key();
      controller_->states.push_back(std::move(s));
    }
    // The document is not changed between the two loops, so both visit the states in the same
    // order and states[i] is the entry made for this key.
    std::size_t i = 0;
    for (auto it = states->begin(); it != states->end(); ++it, ++i)
      parseState(controller_->states[i], it.value(), file_ + ": state " + inQuotes(it.key()));
  }

  // `s` refers to an element of the controller's state vector. That stays valid because the vector
  // has its full size before the first call.
  void parseState(AnimationState& s, const Json& j, const std::string& where) {
    checkKeys(j, {"clip", "tag", "speed", "hooks", "transitions", "comment"}, where);
    std::string clip = require<std::string>(j, "clip", where, ctx_);
    auto& clips = controller_->clips;
    auto found = std::find_if(clips.begin(), clips.end(), [&](const AnimationClip& c) { return c.name == clip; });
    if (found == clips.end()) fail(where, "\"clip\": unknown clip " + inQuotes(clip));
    // Stored as an index, which clipOf later uses directly on the clips vector.
    s.clip = static_cast<std::size_t>(found - clips.begin());
    s.tag = optional<std::string>(j, "tag", "", where, ctx_);
    s.speed = optional<float>(j, "speed", 1.0f, where, ctx_);
    // Zero is accepted; it makes the product with the Animator's speed zero.
    if (s.speed < 0) fail(where, "\"speed\": must not be negative");

    if (const Json* hooks = member(j, "hooks")) {
      if (!hooks->is_array()) fail(where, "\"hooks\": expected a list");
      for (std::size_t i = 0; i < hooks->size(); ++i) s.hooks.push_back(parseHook((*hooks)[i], where + ": hook " + std::to_string(i + 1)));
    }
    if (const Json* transitions = member(j, "transitions")) {
      if (!transitions->is_array()) fail(where, "\"transitions\": expected a list");
      for (std::size_t i = 0; i < transitions->size(); ++i)
        s.transitions.push_back(parseTransition((*transitions)[i], where + ": transition " + std::to_string(i + 1), false));
    }
  }

  // `where` is taken by value because the hook's type name is appended to it once the type is
  // known.
  HookEntry parseHook(const Json& j, std::string where) {
    checkKeys(j, {"type", "fields", "comment"}, where);
    std::string name = require<std::string>(j, "type", where, ctx_);
    HookEntry entry;
    entry.type = hooks_.find(name);
    if (!entry.type) {
      std::string known;
      // Lists the registered names in the error, so that a misspelt type can be corrected from the
      // message alone.
      for (const std::string& n : hooks_.names()) known += (known.empty() ? "" : ", ") + n;
      fail(where, "unknown hook type " + inQuotes(name) + " (registered: " + (known.empty() ? "none" : known) + ")");
    }
    where += " (" + name + ")";
    // One instance is made per hook entry, and the file's values are written into it. Fields the
    // file leaves out keep what create() gave them.
    std::shared_ptr<StateHook> prototype = entry.type->create();
    if (const Json* fields = member(j, "fields")) {
      checkObject(*fields, where + ": \"fields\"");
      for (auto it = fields->begin(); it != fields->end(); ++it) {
        const HookFieldInfo* field = entry.type->field(it.key());
        if (!field) fail(where, "unknown field " + inQuotes(it.key()));
        try {
          field->read(*prototype, it.value(), ctx_);
        } catch (const FieldError& e) {
          fail(where, "field " + inQuotes(it.key()) + ": " + e.what());
        }
      }
    }
    // From here on the instance is held as const; Animators copy it and do not run it directly.
    entry.prototype = std::move(prototype);
    return entry;
  }

  AnimationTransition parseTransition(const Json& j, const std::string& where, bool fromAnyState) {
    // Only any-state transitions accept "canReenter"; for a state's own transitions the key is
    // reported as unknown.
    if (fromAnyState) checkKeys(j, {"to", "when", "exitTime", "canReenter", "comment"}, where);
    else checkKeys(j, {"to", "when", "exitTime", "comment"}, where);
    AnimationTransition t;
    std::string to = require<std::string>(j, "to", where, ctx_);
    // Finds states whose bodies are not parsed yet, and the state being parsed itself, since every
    // name was entered beforehand.
    auto target = controller_->findState(to);
    if (!target) fail(where, "\"to\": unknown state " + inQuotes(to));
    t.target = *target;
    if (const Json* when = member(j, "when")) {
      checkObject(*when, where + ": \"when\"");
      for (auto it = when->begin(); it != when->end(); ++it) {
        auto p = controller_->findParameter(it.key());
        if (!p) fail(where, "\"when\": unknown parameter " + inQuotes(it.key()));
        TransitionCondition c;
        c.parameter = *p;
        c.value = read<bool>(it.value(), it.key(), where + ": \"when\"", ctx_);
        // A condition on a trigger means that it is set, so false is refused here and the stored
        // value is always true for triggers.
        if (controller_->parameters[*p].kind == AnimationParameter::Kind::Trigger && !c.value)
          fail(where, "\"when\": trigger " + inQuotes(it.key()) + " can only be required to be set (true)");
        t.conditions.push_back(c);
      }
    }
    // Counted in passes of the clip, not seconds: 0.5 is halfway through the first pass and 2 is
    // the end of the second. An absent key leaves the optional empty, which differs from a given
    // 0.
    if (const Json* exit = member(j, "exitTime")) {
      float v = read<float>(*exit, "exitTime", where, ctx_);
      if (v < 0) fail(where, "\"exitTime\": must not be negative");
      t.exitTime = v;
    }
    // An empty "when" object adds no conditions and so counts as absent here.
    if (t.conditions.empty() && !t.exitTime)
      fail(where, "needs a \"when\" condition or an \"exitTime\" (it would be taken every frame)");
    // Stays false for a state's own transitions, where checkKeys has already refused the key.
    t.canReenter = optional<bool>(j, "canReenter", false, where, ctx_);
    return t;
  }

  const std::string& file_;
  const HookRegistry& hooks_;
  const FieldContext& ctx_;
  AnimatorController* controller_ = nullptr;
};

}  // namespace

// The Parser is a temporary that lives until the call returns. The controller keeps its own copy
// of the file name, so it does not depend on the Parser or on `file` afterwards.
std::shared_ptr<const AnimatorController> parseController(const nlohmann::json& doc, const std::string& file,
                                                          const HookRegistry& hooks, const FieldContext& context) {
  return Parser(file, hooks, context).parse(doc);
}

}  // namespace ashblade
