#pragma once
// The parts of an open dropdown list, created when the list opens and destroyed when it closes.
// DropdownList sits on the list object; the UiSystem routes every press outside the options to it
// while the list is open, and it closes the list. DropdownItem sits on each option object; a click
// on it (press and release on the same option) chooses that option.

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace ashblade {

class Dropdown;

class DropdownList : public Component {
 public:
  Ref<Dropdown> owner;
  void onPointerDown() override;
};

class DropdownItem : public Component {
 public:
  Ref<Dropdown> owner;
  int index = 0;
  void onPointerDown() override { pressed_ = true; }
  void onPointerUp() override;

 private:
  bool pressed_ = false;
};

}  // namespace ashblade
