#include "platform/engine.h"

#include "platform/behaviours/lifetime.h"
#include "platform/behaviours/rotator.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

void installEngine(Runtime& runtime, const EngineOptions& /*options*/) {
  TypeRegistry& types = runtime.types();
  types.add<Rotator>("Rotator");
  types.add<Lifetime>("Lifetime");
}

}  // namespace ashblade
