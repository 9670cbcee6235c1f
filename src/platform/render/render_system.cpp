#include "platform/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <typeindex>

#include "platform/core/prefetch.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/camera.h"
#include "platform/render/painter.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/veil.h"
#include "platform/runtime/object_world.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/transform.h"

namespace ashblade {

const std::vector<RenderSystem::Placed>& RenderSystem::placeSprites() const {
  if (spritesVersion_ != SceneObject::structureVersion()) {
    spritesVersion_ = SceneObject::structureVersion();
    sprites_.clear();
    // Components carry their registered type (one per C++ class): comparing it is much cheaper
    // than a dynamic_cast (SpriteRenderer is final). Components of unregistered classes have
    // none and are asked the slow way.
    const ComponentType* spriteType = runtime_.types().find(std::type_index(typeid(SpriteRenderer)));
    runtime_.visitAll([&](SceneObject& o) {
      if (!o.activeInHierarchy()) return;  // becoming active changes the structure too
      for (const auto& c : o.components()) {
        const ComponentType* type = c->type();
        if (type && type != spriteType) continue;
        if (auto* sprite = type ? static_cast<SpriteRenderer*>(c.get()) : dynamic_cast<SpriteRenderer*>(c.get()))
          sprites_.push_back({sprite, &o});
      }
    });
    placements_.assign(sprites_.size(), SpritePlacement{});
  }
  // As a walk of the active objects finds them: enabled, on an object that is active and not
  // being destroyed, as is every object above it. Being active in the hierarchy covers the objects
  // above; while no object at all is being destroyed, that is the whole answer.
  const bool destroying = runtime_.world().anyDestroyPending();
  auto reached = [destroying](const SceneObject& o) {
    if (!o.activeInHierarchy()) return false;
    if (!destroying) return true;
    for (const SceneObject* p = &o; p; p = p->parent())
      if (!p->activeInHierarchy() || p->destroyPending()) return false;
    return true;
  };
  placed_.clear();
  // The sprites and objects lie all over memory: asking for those a few entries ahead lets
  // their reads overlap instead of waiting for one after the other (only a hint: prefetching
  // never faults).
  constexpr std::size_t kAhead = 8, kMovedAhead = 4;
  for (std::size_t i = 0; i < sprites_.size(); ++i) {
    if (i + kAhead < sprites_.size()) prefetchChecked(sprites_[i + kAhead]);
    if (i + kMovedAhead < sprites_.size()) prefetchMoved(sprites_[i + kMovedAhead]);
    Listed& listed = sprites_[i];
    SpriteRenderer* sprite = listed.sprite;
    const SceneObject& o = *listed.object;  // listed, so as not to wait for the sprite to find it
    if (!sprite->enabled() || !reached(o)) continue;
    const SpritePlacement& placed = placement(listed, placements_[i]);
    placed_.push_back({sprite, placed, listed.bounds, listed.z, listed.empty});
  }
  return placed_;
}

void RenderSystem::prefetchChecked(const Listed& listed) {
  // Any byte between two prefetched addresses less than a line apart is in one of their lines.
  // The sprite: its enabled flag (among the Component's last fields, just before `size`) to its
  // flips; the object: its active flag to its transform's worldVersion, which follow one another
  // at its start.
  const SpriteRenderer& s = *listed.sprite;
  __builtin_prefetch(reinterpret_cast<const char*>(&s.size) - 8);
  __builtin_prefetch(&s.flipY);
  __builtin_prefetch(listed.object);
  __builtin_prefetch(reinterpret_cast<const char*>(&listed.object->transform()) + 15);
}

void RenderSystem::prefetchMoved(const Listed& listed) {
  // Once prefetchChecked has brought the object's first line in: a sprite whose object moved is
  // placed again, from its transform's world matrix and local values and its parent's matrix.
  const Transform& t = listed.object->transform();
  if (listed.placed && t.worldVersion() == listed.worldVersion) return;
  auto span = [](const Transform& from) {
    prefetchSpan(&from, reinterpret_cast<const char*>(&from.localScale() + 1) - 1);
  };
  span(t);
  if (const SceneObject* parent = listed.object->parent()) span(parent->transform());
}

const SpritePlacement& RenderSystem::placement(Listed& listed, SpritePlacement& cached) {
  const SpriteRenderer& s = *listed.sprite;
  const Transform& t = listed.object->transform();
  // An equal worldVersion means the world matrix read at the last placing still holds.
  auto same = [](const glm::vec2& a, const glm::vec2& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  if (listed.placed && t.worldVersion() == listed.worldVersion && same(s.size, listed.size) &&
      same(s.pivot, listed.pivot) && s.flipX == listed.flipX && s.flipY == listed.flipY)
    return cached;
  cached = placeSprite(s, t);
  listed.placed = true;
  listed.worldVersion = t.worldVersion();
  listed.size = s.size;
  listed.pivot = s.pivot;
  listed.flipX = s.flipX;
  listed.flipY = s.flipY;
  listed.empty = cached.empty();
  listed.bounds = cached.bounds;
  listed.z = cached.z;
  return cached;
}

void RenderSystem::render() {
  const std::vector<Placed>& sprites = placeSprites();
  updateVisibility(sprites);
  if (painter_) drawPlaced(*painter_, sprites);
}

void RenderSystem::draw(Painter& painter) { drawPlaced(painter, placeSprites()); }

void RenderSystem::drawWorld(Painter& painter) { drawPlaced(painter, placeSprites(), false); }

void RenderSystem::updateVisibility(const std::vector<Placed>& sprites) {
  // What each camera sees, worked out once for the frame.
  std::vector<CameraView> views;
  for (Camera* c : Camera::activeCameras(runtime_)) views.push_back(c->view());
  // Everything seen last frame is unseen until a camera sees it again, including sprites that
  // were disabled or whose objects went inactive since.
  for (const Ref<SpriteRenderer>& r : seenLastFrame_)
    if (SpriteRenderer* s = r.get()) s->setVisibleForRenderer(false);

  std::vector<Ref<SpriteRenderer>> seen;
  for (const Placed& p : sprites) {
    bool any = !p.empty && std::any_of(views.begin(), views.end(), [&](const CameraView& v) {
      return v.sees(p.bounds, p.z);
    });
    // Only sprites seen last frame can be marked seen now (only this marks them), and those
    // were all unmarked above: an unseen one needs no write.
    if (!any) continue;
    p.sprite->setVisibleForRenderer(true);
    seen.emplace_back(p.sprite);
  }

  // Callbacks last: they may move, disable or destroy things.
  std::vector<Ref<SceneObject>> left;
  for (const Ref<SpriteRenderer>& r : seenLastFrame_)
    if (SpriteRenderer* s = r.get(); s && !s->isVisible()) left.push_back(s->gameObjectRef());
  seenLastFrame_ = std::move(seen);
  for (const Ref<SceneObject>& o : left)
    if (SceneObject* object = o.get())
      runtime_.dispatch(*object, "onBecameInvisible", [](Component& c) { c.onBecameInvisible(); });
}

namespace {
// Where a sprite is drawn on the screen, and its turn there (clockwise, as the painter counts).
struct OnScreen {
  Rect dest;
  float angle;
};
OnScreen onScreen(const Camera& camera, const SpritePlacement& p) {
  float ppu = camera.pixelsPerUnit();
  glm::vec2 centre = camera.worldToPainter(p.center);
  glm::vec2 size = p.extent * ppu;
  // The world turns counter-clockwise with y up; on the screen (y down) that is anticlockwise too,
  // which the painter calls a negative angle.
  float angle = std::abs(p.angleDegrees) < 1e-3f ? 0.0f : -p.angleDegrees;
  return {{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y}, angle};
}
}  // namespace

std::vector<Color> RenderSystem::veilsAbove(const Camera& camera, const std::vector<const Placed*>& order,
                                            const Rect& screen, std::vector<bool>& isVeil) const {
  // A veil is a plain, unturned, part-transparent rectangle covering the whole screen.
  std::vector<Color> above(order.size() + 1, Color::clear());
  isVeil.assign(order.size(), false);
  for (std::size_t i = order.size(); i-- > 0;) {
    const SpriteRenderer& s = *order[i]->sprite;
    above[i] = above[i + 1];
    if (!s.image.empty() || s.color.a <= 0 || s.color.a >= 1) continue;
    OnScreen at = onScreen(camera, order[i]->placement);
    if (at.angle != 0 || at.dest.x > screen.x || at.dest.y > screen.y ||
        at.dest.x + at.dest.w < screen.x + screen.w || at.dest.y + at.dest.h < screen.y + screen.h)
      continue;
    above[i] = stackedVeil(s.color, above[i + 1]);
    isVeil[i] = true;
  }
  return above;
}

void RenderSystem::drawPlaced(Painter& painter, const std::vector<Placed>& sprites, bool overlays) {
  const Screen& screen = runtime_.screen();
  Rect whole{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
  Ref<Camera> main = Camera::mainCamera(runtime_);
  const Color background = main ? main->backgroundColor : Color::black();

  if (Camera* camera = main.get()) {
    const CameraView view = camera->view();
    std::vector<const Placed*> order;
    for (const Placed& p : sprites)
      if (!p.empty && view.sees(p.bounds, p.z)) order.push_back(&p);
    std::stable_sort(order.begin(), order.end(),
                     [](const Placed* a, const Placed* b) { return a->sprite->sortingOrder < b->sprite->sortingOrder; });
    // Veils over the whole screen are folded into the draws beneath them when the painter can, and
    // the screen beneath is opaque (an opaque background: nothing of the last frame shows).
    std::vector<Color> above;
    std::vector<bool> isVeil;
    if (painter.foldsVeils() && background.a >= 1) above = veilsAbove(*camera, order, whole, isVeil);
    if (above.empty()) {
      painter.fillRect(whole, background);
      for (const Placed* p : order) drawSprite(painter, *camera, *p, Color::clear());
    } else {
      painter.fillRect(whole, veiled(background, above[0]));
      for (std::size_t i = 0; i < order.size(); ++i) {
        if (isVeil[i]) continue;  // folded into what was drawn before it
        drawSprite(painter, *camera, *order[i], above[i + 1]);
      }
    }
  } else {
    painter.fillRect(whole, background);
  }

  for (const auto& system : runtime_.systems()) {
    if (!overlays) break;
    try {
      system->drawOverlay(painter);
    } catch (const std::exception& e) {
      runtime_.log().error(std::string("drawing an overlay failed: ") + e.what());
    }
  }
  painter.endFrame();
}

void RenderSystem::drawSprite(Painter& painter, const Camera& camera, const Placed& placed, const Color& veil) const {
  const SpritePlacement& p = placed.placement;
  const SpriteRenderer& s = *placed.sprite;
  OnScreen at = onScreen(camera, p);

  if (s.image.empty() && at.angle == 0) {
    painter.fillRect(at.dest, veil.a > 0 ? veiled(s.color, veil) : s.color);
    return;
  }
  ImageDraw d;
  d.image = s.image;
  d.source = s.source;
  d.dest = at.dest;
  d.tint = s.color;
  d.flipX = p.mirrored;
  d.angleDegrees = at.angle;
  d.veil = veil;
  painter.drawImage(d);
}

SceneObject* RenderSystem::pick(glm::vec2 screen) {
  Ref<Camera> camera = Camera::mainCamera(runtime_);
  auto* physics = runtime_.system<PhysicsWorld>();
  if (!camera || !physics) return nullptr;
  glm::vec2 world = camera->painterToWorld(screen);
  for (const Ref<Collider>& c : physics->overlapPoint(world))
    if (Collider* collider = c.get()) return &collider->object();
  return nullptr;
}

}  // namespace ashblade
