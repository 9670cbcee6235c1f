/*
 * Places the on-screen buttons from the shared ButtonLayout, both in the HUD and in a smaller
 * preview where the player drags them. Each button's authored place is kept apart from the
 * player's changes, and placedRect combines the two afresh, so repeated edits do not pile up. The
 * panel's edits change the layout, raise its generation and save it; HUD and preview notice the
 * new generation in their updates and lay out again. A dragged LayoutPiece feeds its movement into
 * the same path through moveBy.
 */
#include "flow/screen_buttons.h"

#include <algorithm>

#include "platform/runtime/runtime.h"
#include "platform/settings/store_values.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_frame.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace ashblade {

namespace {
float percentOf(int p) { return static_cast<float>(p) / 100.0f; }
}  // namespace

// Limits a move so that the scaled button stays within kLayoutScreen. On a screen 1000 wide, with
// anchor 0 and edges 100 and 300, half is 100 and the centre 200, so x may run from -100 to 700;
// at 150% half is 150 and the range shrinks to -50 to 650.
glm::vec2 clampedOffset(const ButtonPlace& place, int sizePercent, glm::vec2 offset) {
  const glm::vec2 half = (place.max - place.min) * 0.5f * percentOf(sizePercent);
  const glm::vec2 centre = place.anchor * kLayoutScreen + (place.min + place.max) * 0.5f;
  const glm::vec2 lo = half - centre, hi = kLayoutScreen - half - centre;
  // A button larger than the screen makes lo exceed hi, and std::clamp requires its bounds in
  // order, hence the min and max.
  return {std::clamp(offset.x, std::min(lo.x, hi.x), std::max(lo.x, hi.x)),
          std::clamp(offset.y, std::min(lo.y, hi.y), std::max(lo.y, hi.y))};
}

// Returns offsets from the anchor, scaled about the button's centre. Edges 100 and 300 at 50% with
// a move of 20 give centre 220 and half 50, so 170 to 270.
std::pair<glm::vec2, glm::vec2> placedRect(const ButtonPlace& place, const ButtonLayout& layout) {
  auto it = layout.offsets.find(place.name);
  // Limited again here because a loaded offset has not been checked against this button's size and
  // place.
  const glm::vec2 offset = clampedOffset(place, layout.sizePercent, it == layout.offsets.end() ? glm::vec2(0) : it->second);
  const glm::vec2 centre = (place.min + place.max) * 0.5f + offset;
  const glm::vec2 half = (place.max - place.min) * 0.5f * percentOf(layout.sizePercent);
  return {centre - half, centre + half};
}

// ---------------------------------------------------------------------------------------------

void ScreenButtons::onCreate() {
  // The authored rects must be read before the first apply, which overwrites the same offsets.
  // Only direct children with both a UiRect and a Button are taken.
  for (SceneObject* c : object().children()) {
    UiRect* r = c->findComponent<UiRect>();
    if (!r || !c->findComponent<Button>()) continue;
    ButtonPlace p;
    p.name = c->name();
    // Only the lower anchor is kept: the placement arithmetic treats a button as fixed to a single
    // point.
    p.anchor = r->anchorMin();
    p.min = r->offsetMin();
    p.max = r->offsetMax();
    if (Image* image = c->findComponent<Image>()) p.alpha = image->color.a;
    buttons_.push_back({p, Ref<SceneObject>(c)});
  }
}

void ScreenButtons::onUpdate() {
  const Input& in = runtime().input();
  // The pointer check comes second, so a press in the same frame as gamepad use leaves the buttons
  // showing.
  if (in.lastDevice() == Input::Device::Gamepad) hidden_ = true;
  for (const InputEvent& e : in.events())
    if (e.kind == InputEvent::Kind::PointerDown) hidden_ = false;
  if (appliedGeneration_ != ButtonLayout::shared(runtime()).generation || appliedHidden_ != hidden_) apply();
}

void ScreenButtons::apply() {
  const ButtonLayout& layout = ButtonLayout::shared(runtime());
  appliedGeneration_ = layout.generation;
  appliedHidden_ = hidden_;
  for (const Placed& b : buttons_) {
    SceneObject* o = b.object.get();
    if (!o) continue;
    auto [min, max] = placedRect(b.place, layout);
    if (UiRect* r = o->findComponent<UiRect>()) {
      r->setOffsetMin(min);
      r->setOffsetMax(max);
    }
    // Hiding changes only the alpha; the object stays active and its rect is still updated.
    if (Image* image = o->findComponent<Image>()) image->color.a = hidden_ ? 0.0f : percentOf(layout.opacityPercent);
  }
}

// ---------------------------------------------------------------------------------------------

float ButtonsLayoutPanel::screenPerPreview() const {
  // Layout units per preview unit, by width: a preview 500 wide for a screen 1000 wide gives 2.
  // Without a usable width it gives 1, which also keeps the division in refresh finite.
  const UiRect* r = preview ? preview->findComponent<UiRect>() : nullptr;
  const float w = r ? (r->offsetMax().x - r->offsetMin().x) : 0;
  return w > 0 ? kLayoutScreen.x / w : 1;
}

void ButtonsLayoutPanel::onStart() {
  if (hud) places_ = buttonPlacesIn(hud.asset());
  // Pieces are added in the order of places_, because refresh pairs the two lists by index.
  for (const ButtonPlace& p : places_) {
    SceneObject& piece = runtime().createObject(p.name, &preview.require());
    UiRect& r = piece.addComponent<UiRect>();
    // With both anchors at one point, the offsets alone set the piece's size, so refresh only has
    // to scale them.
    r.setAnchorMin(p.anchor);
    r.setAnchorMax(p.anchor);
    Image& image = piece.addComponent<Image>();
    image.image = p.image;
    LayoutPiece& drag = piece.addComponent<LayoutPiece>();
    drag.panel = Ref<ButtonsLayoutPanel>(this);
    drag.button = p.name;
    pieces_.emplace_back(&piece);
  }
  refresh();
}

void ButtonsLayoutPanel::onUpdate() {
  if (ButtonLayout::shared(runtime()).generation != shownGeneration_) refresh();
}

void ButtonsLayoutPanel::refresh() {
  const ButtonLayout& layout = ButtonLayout::shared(runtime());
  shownGeneration_ = layout.generation;
  const float scale = 1.0f / screenPerPreview();
  for (std::size_t i = 0; i < places_.size() && i < pieces_.size(); ++i) {
    SceneObject* piece = pieces_[i].get();
    if (!piece) continue;
    auto [min, max] = placedRect(places_[i], layout);
    UiRect* r = piece->findComponent<UiRect>();
    r->setOffsetMin(min * scale);
    r->setOffsetMax(max * scale);
    piece->findComponent<Image>()->color.a = percentOf(layout.opacityPercent);
  }
  // Setting the sliders silently keeps a refresh from coming back as a new edit, which would raise
  // the generation and save again.
  if (Slider* s = size.get()) s->setValueWithoutNotify(static_cast<float>(layout.sizePercent));
  if (Slider* s = opacity.get()) s->setValueWithoutNotify(static_cast<float>(layout.opacityPercent));
  if (Text* t = sizeText.get()) t->setText("Size: " + std::to_string(layout.sizePercent) + "%");
  if (Text* t = opacityText.get()) t->setText("Opacity: " + std::to_string(layout.opacityPercent) + "%");
}

void ButtonsLayoutPanel::SetSize(float percent) {
  ButtonLayout& layout = ButtonLayout::shared(runtime());
  // The fraction is dropped before the limits apply: 149.9 becomes 149, and 40 becomes 60.
  layout.sizePercent = std::clamp(static_cast<int>(percent), ButtonLayout::kMinSize, ButtonLayout::kMaxSize);
  // A bigger button near an edge is kept on the screen.
  for (const ButtonPlace& p : places_)
    if (auto it = layout.offsets.find(p.name); it != layout.offsets.end())
      it->second = clampedOffset(p, layout.sizePercent, it->second);
  ++layout.generation;
  saveButtonLayout(runtime());
}

void ButtonsLayoutPanel::SetOpacity(float percent) {
  ButtonLayout& layout = ButtonLayout::shared(runtime());
  // The lower limit keeps the buttons from being made fully transparent: 10 becomes 20.
  layout.opacityPercent = std::clamp(static_cast<int>(percent), ButtonLayout::kMinOpacity, ButtonLayout::kMaxOpacity);
  ++layout.generation;
  saveButtonLayout(runtime());
}

void ButtonsLayoutPanel::ResetLayout() {
  ButtonLayout& layout = ButtonLayout::shared(runtime());
  layout.sizePercent = ButtonLayout::kDefaultSize;
  layout.opacityPercent = ButtonLayout::kDefaultOpacity;
  for (auto& [name, offset] : layout.offsets) offset = {0, 0};  // kept as 0 so the store follows
  ++layout.generation;
  saveButtonLayout(runtime());
}

// Takes the movement in layout units. The sum is limited before it is stored, so dragging beyond
// an edge builds up no hidden distance and moving back takes effect at once. A name without a
// place changes nothing.
void ButtonsLayoutPanel::moveBy(const std::string& name, glm::vec2 delta) {
  ButtonLayout& layout = ButtonLayout::shared(runtime());
  for (const ButtonPlace& p : places_) {
    if (p.name != name) continue;
    glm::vec2& offset = layout.offsets[name];
    offset = clampedOffset(p, layout.sizePercent, offset + delta);
    ++layout.generation;
    saveButtonLayout(runtime());
  }
}

void LayoutPiece::onPointerDown() {
  const PointerRouter::Delivery* d = runtime().pointers().current();
  // A press that carries no position starts no drag, since there would be nothing to measure from.
  dragging_ = d && d->at;
  if (dragging_) last_ = *d->at;
}

void LayoutPiece::onPointerDrag() {
  const PointerRouter::Delivery* d = runtime().pointers().current();
  ButtonsLayoutPanel* p = panel.get();
  if (!dragging_ || !d || !d->at || !p) return;
  std::optional<UiFrame> frame = frameOf(object());
  const float pixels = frame ? frame->pixelScale() : 1;
  // Turns screen pixels into preview units; the panel's factor then makes them layout units. At a
  // pixel scale of 1.5, 30 pixels are 20 preview units, or 40 layout units when the factor is 2.
  const glm::vec2 moved = (*d->at - last_) / (pixels > 0 ? pixels : 1);
  // Moved on with every event, so each delta covers only the distance since the previous one.
  last_ = *d->at;
  // Screen pixels grow downwards, layout pixels upwards.
  p->moveBy(button, glm::vec2(moved.x, -moved.y) * p->screenPerPreview());
}

}  // namespace ashblade
