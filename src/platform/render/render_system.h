#pragma once
// Draws the world and keeps track of which sprites the cameras see.
//
// Every frame (headless too) it places each active SpriteRenderer in the world and checks it
// against every active camera; a sprite that was seen last frame and is seen by none now gets
// onBecameInvisible on its object's components (projectiles destroy themselves that way).
// When a Painter is attached (a window, or an off-screen canvas) it also draws the frame: the
// screen cleared to the main camera's background, the sprites the main camera sees by
// sortingOrder and then scene order, and then every system's overlay (UI) in system order.
// Veils (plain part-transparent rectangles over the whole screen) are folded into the draws
// beneath them when the painter can (see veil.h), so the screen is not blended over once more.

#include <vector>

#include "platform/core/color.h"
#include "platform/core/ref.h"
#include "platform/render/rect.h"
#include "platform/render/sprite_placement.h"
#include "platform/render/world_box.h"
#include "platform/runtime/runtime_system.h"

namespace ashblade {

class Camera;
class Painter;
class Runtime;
class SpriteRenderer;

class RenderSystem : public RuntimeSystem {
 public:
  explicit RenderSystem(Runtime& runtime) : runtime_(runtime) {}

  void render() override;
  /// The object whose collider lies under a pointer press, through the main camera; nullptr when
  /// none (the UI, asked first, takes presses on widgets).
  SceneObject* pick(glm::vec2 screen) override;

  /// Draws every frame through `painter` from now on; nullptr stops drawing. Not owned.
  void setPainter(Painter* painter) { painter_ = painter; }
  Painter* painter() const { return painter_; }

  /// Draws the world as it is now through `painter`, without running a frame (screenshots).
  void draw(Painter& painter);
  /// The same without the systems' overlays (the UI): the world alone (level pictures).
  void drawWorld(Painter& painter);

 private:
  struct Placed {
    SpriteRenderer* sprite;
    const SpritePlacement& placement;  // the listed sprite's, kept until the next placing
    /// The placement's bounds and z, and whether it is empty, copied here so that the view
    /// checks for every sprite every frame read this one short array.
    WorldBox bounds;
    float z;
    bool empty;
  };
  /// The sprites to show this frame, placed (kept in placed_ until the next call).
  const std::vector<Placed>& placeSprites() const;
  void updateVisibility(const std::vector<Placed>& sprites);
  void drawPlaced(Painter& painter, const std::vector<Placed>& sprites, bool overlays = true);
  /// For each draw of `order` (and one past the end), the veils over the whole screen drawn after
  /// it, stacked into one (clear: none); `isVeil` marks the draws that are such veils.
  std::vector<Color> veilsAbove(const Camera& camera, const std::vector<const Placed*>& order, const Rect& screen,
                                std::vector<bool>& isVeil) const;
  void drawSprite(Painter& painter, const Camera& camera, const Placed& placed, const Color& veil) const;

  Runtime& runtime_;
  /// Every SpriteRenderer on an active object of the live scene in scene order, rebuilt when the
  /// scene's structure (which includes activation) changed; placing filters it by what is
  /// enabled and not being destroyed now.
  struct Listed {
    SpriteRenderer* sprite;
    const SceneObject* object;  // the sprite's own
    /// The inputs the sprite's placement (placements_, same index) was last worked out from:
    /// placing again is needed only when the object's world matrix (its transform's
    /// worldVersion) or the sprite's size, pivot or flips changed. Kept apart from the
    /// placements, so that the check for every sprite every frame reads a short array.
    std::uint32_t worldVersion = 0;
    glm::vec2 size{0, 0};
    glm::vec2 pivot{0, 0};
    bool flipX = false;
    bool flipY = false;
    bool placed = false;
    /// Copied from the placement (see Placed).
    bool empty = true;
    WorldBox bounds;
    float z = 0;
  };
  /// Asks for the memory the placing check of `listed` reads, ahead of the check.
  static void prefetchChecked(const Listed& listed);
  /// Asks for what placing `listed` again reads when its object moved, ahead of the placing.
  static void prefetchMoved(const Listed& listed);
  /// The listed sprite's placement, placed again only when one of its inputs changed.
  static const SpritePlacement& placement(Listed& listed, SpritePlacement& cached);
  mutable std::vector<Listed> sprites_;
  mutable std::vector<SpritePlacement> placements_;  // one per listed sprite
  mutable std::uint64_t spritesVersion_ = static_cast<std::uint64_t>(-1);
  mutable std::vector<Placed> placed_;
  Painter* painter_ = nullptr;
  std::vector<Ref<SpriteRenderer>> seenLastFrame_;
};

}  // namespace ashblade
