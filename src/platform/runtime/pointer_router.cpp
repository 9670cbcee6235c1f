/*
 * Turns pointer events into component callbacks through one table entry per pointer, holding the
 * pressed object's handle and the last screen position. Down, move and up events pick a target by
 * position or by name, change the table first and then call press or release. Those two count the
 * table's entries for the object to decide whether a callback is due, so the table must be up to
 * date before either runs.
 */
#include "platform/runtime/pointer_router.h"

#include "platform/runtime/runtime.h"

namespace ashblade {

namespace {
bool follows(const SceneObject& o) {
  for (const auto& c : o.components())
    if (c->isActiveAndEnabled() && c->followsPointer()) return true;
  return false;
}
}  // namespace

SceneObject* PointerRouter::pick(glm::vec2 screen) const {
  const auto& systems = runtime_.systems();
  // Asks the systems in reverse order of adding, so the one added last wins where several have an
  // object at that point.
  for (auto it = systems.rbegin(); it != systems.rend(); ++it)
    if (SceneObject* hit = (*it)->pick(screen)) return hit;
  return nullptr;
}

SceneObject* PointerRouter::live(Handle h) const {
  auto* o = dynamic_cast<SceneObject*>(runtime_.registry().resolve(h));
  // A handle outlives its object, so each use checks again: an object that is gone, inactive or
  // marked for destruction counts as not held.
  return o && o->activeInHierarchy() && !o->destroyPending() ? o : nullptr;
}

SceneObject* PointerRouter::held(int pointer) const {
  auto it = pointers_.find(pointer);
  return it == pointers_.end() ? nullptr : live(it->second.pressed);
}

int PointerRouter::holders(const SceneObject& o) const {
  int n = 0;
  for (const auto& [id, p] : pointers_)
    if (p.pressed == o.handle()) ++n;
  return n;
}

SceneObject* PointerRouter::resolveNamed(std::string_view nameOrPath, const std::string& origin, bool press) const {
  std::vector<SceneObject*> matches;
  const bool isPath = nameOrPath.find('/') != std::string_view::npos;
  runtime_.visitActive([&](SceneObject& o) {
    if (isPath) {
      const std::string path = o.path();
      const bool whole = path == nameOrPath;
      // The character before the tail must be a slash, so that whole names match: for
      // "Canvas/Buttons/Jump" (19) and "Buttons/Jump" (12), index 6 is one, while "uttons/Jump"
      // finds a "B" at index 7.
      const bool tail = path.size() > nameOrPath.size() && path.ends_with(nameOrPath) &&
                        path[path.size() - nameOrPath.size() - 1] == '/';
      if (whole || tail) matches.push_back(&o);
    } else if (o.name() == nameOrPath) {
      matches.push_back(&o);
    }
    // Visiting goes on after a match, since a second one makes the name ambiguous.
    return true;
  });
  if (matches.size() == 1) return matches.front();
  std::string why;
  if (matches.empty()) {
    why = "no active object of that name";
  } else {
    std::string paths;
    for (const SceneObject* o : matches) paths += (paths.empty() ? "" : ", ") + o->path();
    why = "names " + std::to_string(matches.size()) + " active objects (" + paths + "); give its path instead";
  }
  // A replayed press on nothing is a fault of the replay (it ends the run, naming the line); a
  // release may find its object gone (the press closed it), which is harmless.
  const std::string named = "\"" + std::string(nameOrPath) + "\": " + why;
  if (press && !origin.empty())
    runtime_.reportReplayFault(origin + ": pointer-down " + named);
  else
    runtime_.log().error("pointer event: " + named);
  return nullptr;
}

void PointerRouter::deliver(SceneObject& o, const Delivery& d, const char* callback, void (*call)(Component&)) {
  // A callback may cause another delivery; putting the old value back keeps current() right for
  // the outer one.
  std::optional<Delivery> saved = current_;
  current_ = d;
  runtime_.dispatch(o, callback, call);
  current_ = saved;
}

void PointerRouter::press(SceneObject& o, const Delivery& d) {
  pressedThisFrame_.emplace_back(&o);
  // The pointer's own entry is already counted. With two fingers on one button, the first gives 1
  // and calls onPointerDown, the second gives 2 and calls nothing.
  if (holders(o) == 1) deliver(o, d, "onPointerDown", [](Component& c) { c.onPointerDown(); });
}

void PointerRouter::release(SceneObject& o, const Delivery& d) {
  if (holders(o) == 0) deliver(o, d, "onPointerUp", [](Component& c) { c.onPointerUp(); });
}

void PointerRouter::moveTo(int id, Pointer& p, glm::vec2 at) {
  p.at = at;
  SceneObject* pressed = live(p.pressed);
  SceneObject* under = pick(at);
  Delivery d{id, at, under};
  if (pressed && !follows(*pressed)) {
    deliver(*pressed, d, "onPointerDrag", [](Component& c) { c.onPointerDrag(); });
    return;
  }
  // A following press goes with the finger: off one button, onto the next.
  SceneObject* take = under && follows(*under) ? under : nullptr;
  // Still on the same object, or on none before and after.
  if (take == pressed) return;
  // Set before the calls below, so the old object no longer counts this pointer and the new one
  // does.
  p.pressed = take ? take->handle() : Handle{};
  if (pressed) release(*pressed, d);
  if (take) press(*take, d);
}

void PointerRouter::handle(const InputEvent& e) {
  const int id = e.pointer;
  switch (e.kind) {
    case InputEvent::Kind::PointerDown: {
      if (pointers_.count(id)) handle(InputEvent{InputEvent::Kind::PointerUp, 0, {}, {}, false, id});  // never let go
      SceneObject* target = e.hasScreen ? pick(e.screen) : resolveNamed(e.name, e.origin, true);
      // The entry is made even without a target, so the finger can later slide onto an object that
      // follows the pointer.
      Pointer& p = pointers_[id];
      p.at = e.hasScreen ? std::optional<glm::vec2>(e.screen) : std::nullopt;
      if (!target) {
        pressedThisFrame_.emplace_back();  // a press on nothing (it still closes an open list)
        return;
      }
      p.pressed = target->handle();
      press(*target, Delivery{id, p.at, target});
      return;
    }
    case InputEvent::Kind::PointerMove: {
      auto it = pointers_.find(id);
      if (it != pointers_.end() && e.hasScreen) moveTo(id, it->second, e.screen);
      return;
    }
    case InputEvent::Kind::PointerUp: {
      auto it = pointers_.find(id);
      // Brings the pointer to its final place first, so a following object it slid off is let go
      // there.
      if (it != pointers_.end() && e.hasScreen && it->second.at != e.screen) moveTo(id, it->second, e.screen);
      std::optional<glm::vec2> at = e.hasScreen ? std::optional<glm::vec2>(e.screen) : std::nullopt;
      SceneObject* pressed = nullptr;
      if (it != pointers_.end()) {
        if (!at) at = it->second.at;
        pressed = live(it->second.pressed);
        // Erased before the release, which needs a count of 0 to call onPointerUp.
        pointers_.erase(it);
      }
      SceneObject* over = !e.name.empty() ? resolveNamed(e.name, e.origin, false) : at ? pick(*at) : nullptr;
      // A release without a press (a test releasing by name) goes to what it names.
      SceneObject* target = pressed ? pressed : over;
      if (target) release(*target, Delivery{id, at, over});
      return;
    }
    default:
      return;
  }
}

}  // namespace ashblade
