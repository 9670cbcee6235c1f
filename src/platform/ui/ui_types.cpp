#include "platform/ui/ui_types.h"

#include "platform/reflect/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/outline.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace ashblade {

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

}  // namespace ashblade
