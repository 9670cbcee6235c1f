#include "platform/input/input.h"

namespace ashblade {

bool Input::actionPressed(std::string_view name) const { return pressed_.find(name) != pressed_.end(); }
bool Input::actionReleased(std::string_view name) const { return released_.find(name) != released_.end(); }
bool Input::actionHeld(std::string_view name) const { return actionsHeld_.find(name) != actionsHeld_.end(); }

void Input::consumeKey(int code) {
  down_.erase(code);
  stepDown_.erase(code);
}

void Input::endFixedStep() {
  inStep_ = false;
  stepDown_.clear();
}

void Input::beginFrame(double realTime) {
  std::erase_if(stepDown_, [&](const auto& press) { return realTime - press.second > kStepLatchSeconds; });
  current_.swap(pending_);
  pending_.clear();
  down_.clear();
  up_.clear();
  pressed_.clear();
  released_.clear();
  for (const InputEvent& e : current_) {
    switch (e.kind) {
      case InputEvent::Kind::KeyDown:
        if (!held_.count(e.code)) {  // key repeat is not a new press
          down_.insert(e.code);
          stepDown_.emplace(e.code, realTime);
        }
        held_.insert(e.code);
        break;
      case InputEvent::Kind::KeyUp:
        up_.insert(e.code);
        held_.erase(e.code);
        break;
      case InputEvent::Kind::ActionPress:
        pressed_.insert(e.name);
        actionsHeld_.insert(e.name);
        break;
      case InputEvent::Kind::ActionRelease:
        released_.insert(e.name);
        actionsHeld_.erase(e.name);
        break;
      case InputEvent::Kind::PointerDown:
      case InputEvent::Kind::PointerUp:
        break;
    }
  }
}

}  // namespace ashblade
