/*
 * Turns presses on an open list into hide or choose calls on its Dropdown.
 */
#include "platform/ui/dropdown_list.h"

#include "platform/runtime/runtime.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/ui_system.h"

namespace ashblade {

void DropdownList::onPointerDown() {
  if (Dropdown* d = owner.get()) d->hide();
}

void DropdownItem::onPointerUp() {
  // Saved and cleared first, so a release elsewhere also ends the press.
  bool wasPressed = pressed_;
  pressed_ = false;
  UiSystem* ui = runtime().system<UiSystem>();
  if (!wasPressed || !ui || !ui->releasedOver(object())) return;
  if (Dropdown* d = owner.get()) d->choose(index);
}

}  // namespace ashblade
