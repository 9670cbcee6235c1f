/*
 * Turns queued events into the key and action state of a frame. beginFrame() takes the queue,
 * clears the per-frame sets and applies the events in order; deviceKeyChanged() sends each key
 * change through the action map to holdKey() and holdAction(). Those two record which sources hold
 * each game key or action, and that record carries over from frame to frame.
 */
#include "platform/input/input.h"

#include "platform/input/key_codes.h"

namespace ashblade {

namespace {
// Source of presses and releases that name the action directly (replays, tests).
constexpr int kDirectSource = -1;
}  // namespace

bool Input::actionPressed(std::string_view name) const { return pressed_.find(name) != pressed_.end(); }
bool Input::actionReleased(std::string_view name) const { return released_.find(name) != released_.end(); }
bool Input::actionHeld(std::string_view name) const { return actionSources_.find(name) != actionSources_.end(); }

// If codes 32 and 119 both produce game key 32, pressing both gives one down, and the up comes
// only when the second is released.
void Input::holdKey(int code, int source, bool down) {
  auto it = keySources_.find(code);
  const bool wasHeld = it != keySources_.end();
  if (down) {
    keySources_[code].insert(source);
    if (!wasHeld) {
      down_.insert(code);
      // emplace keeps the time of a press still latched, so a quick second tap does not extend its
      // wait.
      stepDown_.emplace(code, frameRealTime_);
    }
  } else if (wasHeld) {
    it->second.erase(source);
    if (it->second.empty()) {
      keySources_.erase(it);
      up_.insert(code);
    }
  }
}

void Input::holdAction(const std::string& action, int source, bool down) {
  auto it = actionSources_.find(action);
  const bool wasHeld = it != actionSources_.end();
  if (down) {
    actionSources_[action].insert(source);
    if (!wasHeld) pressed_.insert(action);
  } else if (wasHeld) {
    it->second.erase(source);
    if (it->second.empty()) {
      actionSources_.erase(it);
      released_.insert(action);
    }
  }
}

void Input::deviceKeyChanged(int code, bool down) {
  if (down) {
    if (deviceHeld_.count(code)) return;  // key repeat is not a new press
    deviceHeld_.insert(code);
    deviceDown_.insert(code);
    deviceDownOrder_.push_back(code);
  } else {
    // A release without a known press is ignored and does not change lastDevice_.
    if (!deviceHeld_.erase(code)) return;
    deviceUp_.insert(code);
  }
  if (KeyCode::isPad(code)) lastDevice_ = Device::Gamepad;
  else if (code >= KeyCode::Mouse0 && code <= KeyCode::Mouse2) lastDevice_ = Device::Mouse;
  else lastDevice_ = Device::Keyboard;

  for (const ActionMap::Output& o : map_.outputsOf(code)) {
    if (o.gameKey) holdKey(o.gameKey, code, down);
    else holdAction(o.screenAction, code, down);
  }
  // Gamepad buttons are no game keys of their own; a key that some action's game key uses
  // comes only through the map.
  if (!KeyCode::isPad(code) && !map_.producesGameKey(code)) holdKey(code, code, down);
}

// Leaves deviceHeld_ and the source sets alone, so the key still reads as held and its release is
// still reported.
void Input::consumeKey(int code) {
  auto useUp = [this](int gameKey) {
    down_.erase(gameKey);
    stepDown_.erase(gameKey);
  };
  deviceDown_.erase(code);
  std::erase(deviceDownOrder_, code);
  useUp(code);
  for (const ActionMap::Output& o : map_.outputsOf(code)) {
    if (o.gameKey) useUp(o.gameKey);
    else pressed_.erase(o.screenAction);
  }
}

void Input::endFixedStep() {
  inStep_ = false;
  stepDown_.clear();
}

void Input::beginFrame(double realTime) {
  frameRealTime_ = realTime;
  // Runs before the new events are applied. A press latched at 10.0 survives a frame at 10.2 and
  // is dropped at 10.3.
  std::erase_if(stepDown_, [&](const auto& press) { return realTime - press.second > kStepLatchSeconds; });
  // Events queued from here on wait in pending_ for the next frame.
  current_.swap(pending_);
  pending_.clear();
  down_.clear();
  up_.clear();
  deviceDown_.clear();
  deviceUp_.clear();
  deviceDownOrder_.clear();
  pressed_.clear();
  released_.clear();
  for (const InputEvent& e : current_) {
    switch (e.kind) {
      case InputEvent::Kind::KeyDown: deviceKeyChanged(e.code, true); break;
      case InputEvent::Kind::KeyUp: deviceKeyChanged(e.code, false); break;
      case InputEvent::Kind::ActionPress: holdAction(e.name, kDirectSource, true); break;
      case InputEvent::Kind::ActionRelease: holdAction(e.name, kDirectSource, false); break;
      case InputEvent::Kind::PointerDown:
        lastDevice_ = e.isFinger() ? Device::Touch : Device::Mouse;
        break;
      case InputEvent::Kind::PointerMove:
      case InputEvent::Kind::PointerUp:
        break;
    }
  }
}

}  // namespace ashblade
