#pragma once
// A value between minValue and maxValue (volume, sensitivity), shown by stretching the fill
// rectangle to the value and placing the handle at it. A press on the slider sets the value at
// the press point along its width, dragging moves it with the pointer and the release sets it
// where the pointer is let go; when focused, Left / Right step it by one (whole numbers) or a
// tenth of the range.

#include <functional>
#include <vector>

#include "platform/reflect/type_builder_fwd.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_binding.h"
#include "platform/ui/ui_rect.h"

namespace ashblade {

class Slider : public Selectable {
 public:
  /// Its anchorMax.x follows the value (0 at minValue, 1 at maxValue); optional.
  Ref<UiRect> fillRect;
  /// Its anchors' x follow the value; optional.
  Ref<UiRect> handleRect;
  /// Called with the new value (as the argument of one-argument operations without an arg).
  std::vector<UiBinding> onValueChanged;

  float minValue() const { return min_; }
  void setMinValue(float v);
  float maxValue() const { return max_; }
  void setMaxValue(float v);
  bool wholeNumbers() const { return whole_; }
  void setWholeNumbers(bool whole);

  float value() const { return value_; }
  /// Clamps to the range (and rounds with wholeNumbers); tells listeners and bindings only when
  /// the value changes.
  void setValue(float v);
  void setValueWithoutNotify(float v);
  /// The value as 0..1 of the range.
  float normalizedValue() const;
  void setNormalizedValue(float t);

  void addListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }
  void removeAllListeners() { listeners_.clear(); }

  void onCreate() override;
  void onDisable() override { pressed_ = false; }
  void onPointerDown() override;
  void onPointerUp() override;
  void onPointerDrag() override;
  bool move(int direction) override;

  static void describe(TypeBuilder<Slider>& t);

 private:
  float constrained(float v) const;
  void refreshVisuals();
  void setFromScreen(float screenX);

  float min_ = 0;
  float max_ = 1;
  bool whole_ = false;
  float value_ = 0;
  bool live_ = false;
  std::vector<std::function<void(float)>> listeners_;
};

}  // namespace ashblade
