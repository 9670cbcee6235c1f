#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animation_system.h"
#include "platform/core/prefetch.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

namespace {

const std::vector<std::unique_ptr<StateHook>> kNoHooks;
const std::string kNoName;

// Hooks that keep switching states from their enter or exit calls are stopped after this many
// nested switches rather than recursing without end.
constexpr int kMaxNestedChanges = 16;
// A tiny clip at a huge speed could pass its start thousands of times in one frame; only the
// latest passes call their events.
constexpr long long kMaxPassesPerFrame = 1000;

}  // namespace

void Animator::onCreate() {
  if (tracked_) return;
  if (AnimationSystem* system = runtime().system<AnimationSystem>()) {
    system->track(*this);
    tracked_ = true;
  }
}

void Animator::onStart() { bind(); }

// ---------------------------------------------------------------------------------------------
// Controller

bool Animator::bind() {
  const std::string& bound = boundIsFile_ ? data_->file : boundFile_;
  if (bound == controller && (data_ || bindFailed_)) return data_ != nullptr;
  if (busy_ > 0) return data_ != nullptr;  // a new file is taken up after the running pass
  unbind();
  boundFile_ = controller;
  AnimationSystem* system = runtime().system<AnimationSystem>();
  if (!system) {
    runtime().log().error("Animator on \"" + object().path() + "\": no animation system is installed");
    bindFailed_ = true;
    return false;
  }
  if (controller.empty()) {
    runtime().log().error("Animator on \"" + object().path() + "\": field \"controller\": no controller file set");
    bindFailed_ = true;
    return false;
  }
  data_ = system->controllers().get(controller);  // reports a bad file once
  if (!data_) {
    bindFailed_ = true;
    return false;
  }
  boundIsFile_ = data_->file == boundFile_;
  values_.reset(data_->parameters.size());
  for (std::size_t p = 0; p < data_->parameters.size(); ++p)
    values_.set(p, data_->parameters[p].kind == AnimationParameter::Kind::Bool && data_->parameters[p].defaultValue);
  hooks_.resize(data_->states.size());
  for (std::size_t s = 0; s < data_->states.size(); ++s)
    for (const HookEntry& entry : data_->states[s].hooks) hooks_[s].push_back(entry.type->clone(*entry.prototype));
  changeState(data_->defaultState);
  return true;
}

void Animator::reloadController() {
  if (busy_ > 0) return;
  boundFile_.clear();
  boundIsFile_ = false;
  bind();
}

void Animator::unbind() {
  if (data_ && hasState_) {
    ++busy_;
    exiting_ = true;
    runHooks(HookCall::Exit);
    exiting_ = false;
    redirect_.reset();
    --busy_;
  }
  data_.reset();
  boundIsFile_ = false;
  bindFailed_ = false;
  values_.reset(0);
  hooks_.clear();
  hasState_ = false;
  time_ = 0;
  startDue_ = false;
}

// ---------------------------------------------------------------------------------------------
// Parameters

std::optional<std::size_t> Animator::parameter(std::string_view name) const {
  if (!data_) return std::nullopt;
  return data_->findParameter(name);
}

void Animator::setBool(std::string_view name, bool value) {
  if (!bind()) return;
  if (auto p = parameter(name))
    values_.set(*p, value);
  else if (firstWarning("parameter", name))
    runtime().log().warning("Animator on \"" + object().path() + "\": " + data_->file + " has no parameter \"" +
                            std::string(name) + "\" (reported once)");
}

bool Animator::firstWarning(std::string_view what, std::string_view name) {
  std::string key;
  key.reserve(what.size() + 1 + name.size());
  key.append(what).append(1, '\0').append(name);
  return warned_.insert(std::move(key)).second;
}

bool Animator::getBool(std::string_view name) const {
  auto p = parameter(name);
  return p && values_.get(*p);
}

void Animator::setTrigger(std::string_view name) { setBool(name, true); }
void Animator::resetTrigger(std::string_view name) { setBool(name, false); }

// ---------------------------------------------------------------------------------------------
// State

AnimatorStateInfo Animator::currentState() const {
  AnimatorStateInfo info;
  if (!data_ || !hasState_) return info;
  const AnimationState& s = data_->states[state_];
  const AnimationClip& clip = data_->clips[s.clip];
  info.name = s.name;
  info.tag = s.tag;
  info.length = clip.length;
  info.loop = clip.loop;
  info.normalizedTime = time_ / static_cast<double>(clip.length);
  return info;
}

std::string_view Animator::currentTag() const { return data_ && hasState_ ? data_->states[state_].tag : kNoName; }
std::string_view Animator::currentStateName() const {
  return data_ && hasState_ ? data_->states[state_].name : kNoName;
}
bool Animator::hasTag(std::string_view tag) const { return data_ && hasState_ && data_->states[state_].tag == tag; }

bool Animator::play(std::string_view state) {
  if (!bind()) return false;
  auto target = data_->findState(state);
  if (!target) {
    runtime().log().warning("Animator on \"" + object().path() + "\": play: " + data_->file + " has no state \"" +
                            std::string(state) + "\"");
    return false;
  }
  if (exiting_) {
    redirect_ = *target;  // the switch under way goes there instead
    return true;
  }
  changeState(*target);
  return true;
}

void Animator::changeState(std::size_t target) {
  if (depth_ >= kMaxNestedChanges) {
    runtime().log().error("Animator on \"" + object().path() + "\": " + data_->file +
                          ": state hooks keep switching states (at state \"" + data_->states[target].name +
                          "\"); the switch was dropped");
    return;
  }
  ++depth_;
  ++busy_;
  if (hasState_) {
    exiting_ = true;
    redirect_.reset();
    runHooks(HookCall::Exit);
    exiting_ = false;
    if (redirect_) target = *redirect_;
    redirect_.reset();
  }
  state_ = target;
  hasState_ = true;
  ++visit_;
  time_ = 0;
  startDue_ = true;
  showFrame();
  runHooks(HookCall::Enter);
  --busy_;
  --depth_;
}

const std::vector<std::unique_ptr<StateHook>>& Animator::hooks() const {
  return data_ && hasState_ ? hooks_[state_] : kNoHooks;
}

const std::vector<std::unique_ptr<StateHook>>& Animator::hooksOf(std::string_view state) const {
  if (!data_) return kNoHooks;
  auto index = data_->findState(state);
  return index ? hooks_[*index] : kNoHooks;
}

// ---------------------------------------------------------------------------------------------
// Hooks

void Animator::runHooks(HookCall call) {
  const std::size_t state = state_;
  // The controller lists the same hooks as this Animator holds copies of, and is shared by every
  // Animator playing it: a state without hooks is told without reading this Animator's list.
  if (data_->states[state].hooks.empty()) return;
  const std::uint64_t visit = visit_;
  for (std::size_t i = 0; i < hooks_[state].size(); ++i) {
    callHook(state, i, call);
    // A hook that switched states ends the enter or update calls of the state it left.
    if (call != HookCall::Exit && visit_ != visit) return;
  }
}

void Animator::callHook(std::size_t state, std::size_t index, HookCall call) {
  StateHook& hook = *hooks_[state][index];
  const char* what = "onStateEnter";
  try {
    switch (call) {
      case HookCall::Enter: hook.onStateEnter(*this); break;
      case HookCall::Update: what = "onStateUpdate"; hook.onStateUpdate(*this); break;
      case HookCall::Exit: what = "onStateExit"; hook.onStateExit(*this); break;
    }
  } catch (...) {
    std::string reason;
    try {
      throw;
    } catch (const MissingReference& e) {
      reason = e.what();
    } catch (const std::exception& e) {
      reason = std::string("error: ") + e.what();
    } catch (...) {
      reason = "unknown error";
    }
    const AnimationState& s = data_->states[state];
    runtime().log().error("state hook " + s.hooks[index].type->name() + "." + what + " (state \"" + s.name + "\" of " +
                          data_->file + ") on \"" + object().path() + "\": " + reason +
                          "; the rest of that call was skipped");
  }
}

// ---------------------------------------------------------------------------------------------
// The pass

void Animator::advance(float frameSeconds) {
  if (!bind()) return;
  ++busy_;
  evaluateTransitions();
  const AnimationState& s = data_->states[state_];
  const double step = static_cast<double>(std::max(frameSeconds, 0.0f)) * std::max(speed, 0.0f) * s.speed;
  const double from = time_;
  const bool includeStart = startDue_;
  startDue_ = false;
  time_ += step;
  fireEvents(from, time_, includeStart);
  if (isActiveAndEnabled()) {
    runHooks(HookCall::Update);
    showFrame();
  }
  --busy_;
}

bool Animator::evaluateTransitions() {
  for (const AnimationTransition& t : data_->anyState) {
    if (t.target == state_ && !t.canReenter) continue;
    if (holds(t)) {
      take(t);
      return true;
    }
  }
  for (const AnimationTransition& t : data_->states[state_].transitions) {
    if (holds(t)) {
      take(t);
      return true;
    }
  }
  return false;
}

bool Animator::holds(const AnimationTransition& t) const {
  for (const TransitionCondition& c : t.conditions)
    if (values_.get(c.parameter) != c.value) return false;
  if (t.exitTime && time_ / static_cast<double>(data_->clipOf(state_).length) < static_cast<double>(*t.exitTime))
    return false;
  return true;
}

void Animator::take(const AnimationTransition& t) {
  for (const TransitionCondition& c : t.conditions)
    if (data_->parameters[c.parameter].kind == AnimationParameter::Kind::Trigger) values_.set(c.parameter, false);
  changeState(t.target);
}

void Animator::fireEvents(double from, double to, bool includeStart) {
  const AnimationClip& clip = data_->clipOf(state_);
  if (clip.events.empty()) return;
  const std::uint64_t visit = visit_;
  const double length = clip.length;
  long long first = 0, last = 0;
  if (clip.loop) {
    first = static_cast<long long>(std::floor(from / length));
    last = static_cast<long long>(std::floor(to / length));
    first = std::max(first, last - kMaxPassesPerFrame);
  }
  // An event belongs to this pass when its time on the running clock lies in (from, to], or in
  // [from, to] right after the state was entered (so events at time 0 are called too).
  for (long long pass = first; pass <= last; ++pass) {
    const double base = static_cast<double>(pass) * length;
    for (const ClipEvent& e : clip.events) {
      const double at = base + e.time;
      if (at > to) return;
      if (at < from || (at == from && !includeStart)) continue;
      if (!runtime().sendMessage(object(), e.call) && firstWarning("event", e.call))
        runtime().log().warning("Animator on \"" + object().path() + "\": " + data_->file +
                                ": no component on the object receives the event \"" + e.call + "\" (reported once)");
      // An event that switched the state or switched this Animator off ends the old clip's events.
      if (visit_ != visit || !isActiveAndEnabled()) return;
    }
  }
}

void Animator::prefetchSelf() const {
  // From the Component's first fields to `sprite`, which end what a pass reads.
  prefetchSpan(this, reinterpret_cast<const char*>(&sprite + 1) - 1);
}

void Animator::prefetchParts() const {
  // The object's flags lie in its first 64 bytes, which these two lines cover wherever they start.
  __builtin_prefetch(&object());
  __builtin_prefetch(reinterpret_cast<const char*>(&object()) + 63);
  __builtin_prefetch(controller.data());
  if (const SpriteRenderer* r = renderer_.get()) {
    __builtin_prefetch(&r->source);
    __builtin_prefetch(reinterpret_cast<const char*>(&r->image + 1) - 1);
  }
}

// ---------------------------------------------------------------------------------------------
// Sprite

SpriteRenderer* Animator::spriteRenderer() {
  if (rendererOnSelf_ ? sprite.empty() : rendererPath_ == sprite)
    if (SpriteRenderer* r = renderer_.get()) return r;
  rendererPath_ = sprite;
  rendererOnSelf_ = sprite.empty();
  SceneObject* host = sprite.empty() ? &object() : object().findChild(sprite);
  SpriteRenderer* r = host ? host->findComponent<SpriteRenderer>() : nullptr;
  renderer_ = Ref<SpriteRenderer>(r);
  if (!r && !rendererWarned_) {
    rendererWarned_ = true;
    runtime().log().warning("Animator on \"" + object().path() + "\": no SpriteRenderer on " +
                            (sprite.empty() ? std::string("its object") : "child \"" + sprite + "\"") +
                            "; frames are not shown");
  }
  return r;
}

void Animator::showFrame() {
  SpriteRenderer* r = spriteRenderer();
  if (!r) return;
  const SpriteFrame& f = data_->clipOf(state_).frameAt(time_);
  // Assigned whether or not it changed: telling would read the sprite's copy of the name, a
  // line of memory of its own, while writing an equal name over it only stores (it fits where
  // it is, so nothing is allocated) and holds nothing up.
  r->image = f.image;
  r->source = f.source;
}

}  // namespace ashblade
