/*
 * Gives each body type its name as written in content, and "Dynamic" for a value outside the enum.
 */
#include "platform/physics/body_type.h"

#include "platform/physics/body_type_codec.h"

namespace ashblade {

const char* toString(BodyType type) {
  switch (type) {
    case BodyType::Dynamic: return "Dynamic";
    case BodyType::Kinematic: return "Kinematic";
    case BodyType::Static: return "Static";
  }
  return "Dynamic";
}

}  // namespace ashblade
