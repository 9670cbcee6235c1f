/*
 * Ties names in the scene format to the C++ members of the UI components. registerUiTypes adds the
 * component classes to the TypeRegistry under string names, and each class's describe function
 * fills a TypeBuilder with named entries. A field entry is bound straight to a data member, a
 * property entry to a getter and setter pair, and a method entry to a member function. Button,
 * Dropdown and Slider first add their common entries through describeSelectable, then their own.
 * The strings are separate from the C++ identifiers, so renaming a member does not change the name
 * it is known by.
 */
#include "platform/ui/ui_types.h"

#include "platform/reflect/type_builder.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/outline.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_binding_codec.h"
#include "platform/ui/ui_field_codecs.h"
#include "platform/ui/ui_rect.h"

namespace ashblade {

// T is the concrete component, deduced from the builder, while the member pointers stay those of
// Selectable. The template's body is in this source file, so the calls below instantiate it; a
// call from another source file would need an explicit instantiation here to link.
template <class T>
void Selectable::describeSelectable(TypeBuilder<T>& t) {
  t.field("interactable", &Selectable::interactable)
      .field("navigable", &Selectable::navigable)
      .field("normalColor", &Selectable::normalColor)
      .field("highlightedColor", &Selectable::highlightedColor)
      .field("pressedColor", &Selectable::pressedColor)
      .field("disabledColor", &Selectable::disabledColor)
      .field("highlightedImage", &Selectable::highlightedImage)
      .field("pressedImage", &Selectable::pressedImage)
      .field("disabledImage", &Selectable::disabledImage);
}

// A component class needs both its line here and its describe function below; the string is its
// registered name, independent of the class name.
void registerUiTypes(TypeRegistry& types) {
  types.add<Canvas>("Canvas");
  types.add<UiRect>("UiRect");
  types.add<Text>("Text");
  types.add<Image>("Image");
  types.add<Outline>("Outline");
  types.add<Button>("Button");
  types.add<Dropdown>("Dropdown");
  types.add<Slider>("Slider");
}

void Button::describe(TypeBuilder<Button>& t) {
  describeSelectable(t);
  t.field("onClick", &Button::onClick)
      .field("onPress", &Button::onPress)
      .field("onRelease", &Button::onRelease)
      .field("action", &Button::action)
      .field("slideOn", &Button::slideOn)
      .field("cancel", &Button::cancel);
}

void Canvas::describe(TypeBuilder<Canvas>& t) {
  // The reference size goes through setters, while sortingOrder is bound to the member itself, so
  // no Canvas code runs when it is written.
  t.property("referenceWidth", &Canvas::referenceWidth, &Canvas::setReferenceWidth)
      .property("referenceHeight", &Canvas::referenceHeight, &Canvas::setReferenceHeight)
      .field("sortingOrder", &Canvas::sortingOrder);
}

void Dropdown::describe(TypeBuilder<Dropdown>& t) {
  describeSelectable(t);
  // value is paired with setValueWithoutNotify, so a write by name takes that path. Next and
  // Previous are bound as callable names, not data.
  t.property("options", &Dropdown::options, &Dropdown::setOptions)
      .property("optionLabels", &Dropdown::optionLabels, &Dropdown::setOptionLabels)
      .property("value", &Dropdown::value, &Dropdown::setValueWithoutNotify)
      .field("captionText", &Dropdown::captionText)
      .field("onValueChanged", &Dropdown::onValueChanged)
      .field("itemHeight", &Dropdown::itemHeight)
      .field("listColor", &Dropdown::listColor)
      .field("itemColor", &Dropdown::itemColor)
      .field("selectedItemColor", &Dropdown::selectedItemColor)
      .field("itemTextColor", &Dropdown::itemTextColor)
      .field("itemFontSize", &Dropdown::itemFontSize)
      .method("Next", &Dropdown::Next)
      .method("Previous", &Dropdown::Previous);
}

void Image::describe(TypeBuilder<Image>& t) {
  // fillAmount is the one entry here with a setter; writes to the others go directly into the
  // members.
  t.field("image", &Image::image)
      .field("color", &Image::color)
      .property("fillAmount", &Image::fillAmount, &Image::setFillAmount)
      .field("fillMethod", &Image::fillMethod)
      .field("preserveAspect", &Image::preserveAspect)
      .field("sliceBorder", &Image::sliceBorder)
      .field("sliceScale", &Image::sliceScale)
      .field("raycastTarget", &Image::raycastTarget);
}

void Outline::describe(TypeBuilder<Outline>& t) {
  t.property("effectColor", &Outline::effectColor, &Outline::setEffectColor)
      .field("effectDistance", &Outline::effectDistance);
}

void Slider::describe(TypeBuilder<Slider>& t) {
  describeSelectable(t);
  // The limits and wholeNumbers are listed ahead of value, and all four go through setters. The
  // rect and callback entries are plain members.
  t.property("minValue", &Slider::minValue, &Slider::setMinValue)
      .property("maxValue", &Slider::maxValue, &Slider::setMaxValue)
      .property("wholeNumbers", &Slider::wholeNumbers, &Slider::setWholeNumbers)
      .property("value", &Slider::value, &Slider::setValueWithoutNotify)
      .field("fillRect", &Slider::fillRect)
      .field("handleRect", &Slider::handleRect)
      .field("onValueChanged", &Slider::onValueChanged);
}

void Text::describe(TypeBuilder<Text>& t) {
  t.property("text", &Text::text, &Text::setText)
      .property("display", &Text::display, &Text::setDisplay)
      .property("color", &Text::color, &Text::setColor)
      .property("fontSize", &Text::fontSize, &Text::setFontSize)
      .property("alignment", &Text::alignment, &Text::setAlignment);
}

void UiRect::describe(TypeBuilder<UiRect>& t) {
  // Every entry is an accessor pair, so a write by name runs the same setter as a call from code.
  t.property("anchorMin", &UiRect::anchorMin, &UiRect::setAnchorMin)
      .property("anchorMax", &UiRect::anchorMax, &UiRect::setAnchorMax)
      .property("offsetMin", &UiRect::offsetMin, &UiRect::setOffsetMin)
      .property("offsetMax", &UiRect::offsetMax, &UiRect::setOffsetMax)
      .property("pivot", &UiRect::pivot, &UiRect::setPivot);
}

}  // namespace ashblade
