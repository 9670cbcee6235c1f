/*
 * Picks the picture's colour afresh on each late update from the caption's current colour, and
 * changes nothing while the dropdown, image or caption is missing.
 */
#include "progress/unpaid_backing.h"

#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"

namespace ashblade {

void UnpaidBacking::onLateUpdate() {
  Dropdown* dropdown = getComponent<Dropdown>().get();
  Image* image = getComponent<Image>().get();
  if (!dropdown || !image || !dropdown->captionText) return;
  const bool unpaid = dropdown->captionText->color() == Color::yellow();
  image->color = unpaid ? dark : Color::white();
}

}  // namespace ashblade
