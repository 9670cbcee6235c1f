/*
 * Keeps a chosen index into a list of options and, while open, a child object holding one row per
 * option, built by show() and destroyed by hide(). User choices go through setValue, which updates
 * the caption and rows before it tells bindings and listeners; setValueWithoutNotify and
 * setOptions change the value silently. Whether the dropdown is open is not stored as a flag but
 * read from the list reference, and a list awaiting destruction counts as closed.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>

#include "platform/runtime/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown_list.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_frame.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace ashblade {

int Dropdown::clamped(int v) const {
  // With no options there is no valid range, so the value is kept as it is: 5 set now becomes 2
  // once setOptions brings three options.
  if (options_.empty()) return v;
  return std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::refreshCaption() {
  Text* caption = captionText.get();
  if (!caption) return;
  bool valid = value_ >= 0 && value_ < static_cast<int>(options_.size());
  caption->setText(valid ? options_[value_] : std::string());
  const std::string label = valid ? labelOf(value_) : std::string();
  // The text stays the option itself; a differing label is only put on display over it.
  caption->setDisplay(label == caption->text() ? std::string() : label);
}

void Dropdown::setOptionLabels(std::vector<std::string> labels) {
  labels_ = std::move(labels);
  refreshCaption();
}

std::string Dropdown::labelOf(int index) const {
  if (index < 0 || index >= static_cast<int>(options_.size())) return {};
  const auto i = static_cast<std::size_t>(index);
  // Labels may be fewer than the options, or empty in places; those options show their own text.
  return i < labels_.size() && !labels_[i].empty() ? labels_[i] : options_[i];
}

void Dropdown::setValue(int v) {
  if (options_.empty() || v == value_) return;
  value_ = clamped(v);
  refreshCaption();
  refreshItems();
  invokeBindings(runtime(), onValueChanged, MethodArg(value_));
  auto listeners = listeners_;  // a listener may add or remove listeners
  for (auto& l : listeners) l(value_);
}

void Dropdown::setValueWithoutNotify(int v) {
  value_ = clamped(v);
  refreshCaption();
  refreshItems();
}

void Dropdown::setOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  value_ = options_.empty() ? 0 : clamped(value_);
  refreshCaption();
  if (isExpanded()) {  // rebuild the open list with the new options
    hide();
    show();
  }
}

void Dropdown::addOptions(const std::vector<std::string>& more) {
  std::vector<std::string> all = options_;
  all.insert(all.end(), more.begin(), more.end());
  setOptions(std::move(all));
}

void Dropdown::Next() {
  // Clamped before the call, so at the last option setValue sees no change and notifies nobody.
  if (!options_.empty()) setValue(clamped(value_ + 1));
}

void Dropdown::Previous() {
  if (!options_.empty()) setValue(clamped(value_ - 1));
}

void Dropdown::onCreate() {
  // Without options only a negative value is corrected; a large one may fit options that are set
  // later.
  value_ = options_.empty() ? std::max(0, value_) : clamped(value_);
  refreshCaption();
}

void Dropdown::onDisable() {
  pressed_ = false;
  hide();
}

void Dropdown::onPointerDown() {
  if (interactable) pressed_ = true;
}

void Dropdown::onPointerUp() {
  if (!pressed_) return;
  pressed_ = false;
  UiSystem* system = ui();
  if (!system || !system->releasedOver(object())) return;
  if (isExpanded()) hide();
  else show();
}

void Dropdown::submitDown() {
  if (isExpanded()) choose(highlighted_);
  else show();
}

bool Dropdown::move(int direction) {
  if (direction > 0) Next();
  else Previous();
  return true;
}

SceneObject* Dropdown::listObject() const {
  SceneObject* list = list_.get();
  return list && !list->destroyPending() ? list : nullptr;
}

bool Dropdown::isExpanded() const { return listObject() != nullptr; }

void Dropdown::show() {
  if (isExpanded() || !interactable || !isActiveAndEnabled() || options_.empty()) return;
  if (UiSystem* system = ui()) system->dropdownOpening(*this);
  Runtime& rt = runtime();
  const int n = static_cast<int>(options_.size());

  std::optional<UiFrame> frame = frameOf(object());
  float h = itemHeight > 0 ? itemHeight : (frame ? frame->box.size().y : 30.0f);
  // Below the dropdown, unless that runs off the bottom of the canvas and there is room above.
  bool below = true;
  if (frame) {
    UiBox drawn = frame->canvasBox();
    float listHeight = n * h * std::abs(frame->scale.y);
    float canvasTop = frame->canvas->size().y;
    // With a bottom edge at 50, a top edge at 80 and three rows of 30, the list would reach -40
    // below but only 170 above, so it opens upwards. When neither side has room it stays below.
    below = drawn.min.y - listHeight >= 0 || drawn.max.y + listHeight > canvasTop;
  }

  SceneObject& list = rt.createObject(object().name() + " List", &object());
  auto& listRect = list.addComponent<UiRect>();
  // Both anchors lie on one edge of the dropdown, so the list takes its full width and the offsets
  // alone give the height: three rows of 30 below span -90 to 0.
  listRect.setAnchorMin({0, below ? 0.0f : 1.0f});
  listRect.setAnchorMax({1, below ? 0.0f : 1.0f});
  listRect.setOffsetMin({0, below ? -n * h : 0.0f});
  listRect.setOffsetMax({0, below ? 0.0f : n * h});
  list.addComponent<Image>().color = listColor;
  list.addComponent<DropdownList>().owner = Ref<Dropdown>(this);

  int fontSize = itemFontSize > 0 ? itemFontSize : (captionText ? captionText->fontSize() : 14);
  for (int i = 0; i < n; ++i) {
    SceneObject& item = rt.createObject(object().name() + " Option " + std::to_string(i), &list);
    auto& r = item.addComponent<UiRect>();
    r.setAnchorMin({0, 1});
    r.setAnchorMax({1, 1});
    // Rows are measured down from the list's top edge: with a height of 30, row 1 spans -60 to
    // -30.
    r.setOffsetMin({0, -(i + 1) * h});
    r.setOffsetMax({0, -i * h});
    item.addComponent<Image>();
    Text& label = item.addComponent<Text>();
    label.setText(labelOf(i));
    label.setColor(itemTextColor);
    label.setFontSize(fontSize);
    label.setAlignment(TextAlign::Center);
    auto& d = item.addComponent<DropdownItem>();
    d.owner = Ref<Dropdown>(this);
    d.index = i;
  }
  // Must be set before refreshItems, which finds the rows through it.
  list_ = Ref<SceneObject>(&list);
  highlighted_ = clamped(value_);
  refreshItems();
}

void Dropdown::hide() {
  SceneObject* list = listObject();
  // Forgotten before the list is deactivated, so anything that runs from there on already finds
  // the dropdown closed.
  list_.reset();
  if (!list) return;
  list->setActive(false);
  runtime().destroy(*list);
}

void Dropdown::moveHighlight(int direction) {
  if (!isExpanded()) return;
  highlighted_ = std::clamp(highlighted_ + direction, 0, static_cast<int>(options_.size()) - 1);
  refreshItems();
}

void Dropdown::choose(int index) {
  // Closed first, so bindings and listeners run with the list gone and may open it again.
  hide();
  setValue(index);
}

void Dropdown::refreshItems() {
  SceneObject* list = listObject();
  if (!list) return;
  for (SceneObject* item : list->children()) {
    auto* d = item->findComponent<DropdownItem>();
    auto* image = item->findComponent<Image>();
    // The current value and the highlight are both marked: with value 1 and highlight 2, two rows
    // have the selected colour.
    if (d && image) image->color = d->index == value_ || d->index == highlighted_ ? selectedItemColor : itemColor;
  }
}

}  // namespace ashblade
