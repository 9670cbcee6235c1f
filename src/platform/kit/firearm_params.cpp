/*
 * Reads firearm settings from JSON and writes them back under the same keys. Reading starts from
 * the struct's defaults, overwrites the keys that are present and checks ranges at the end, on the
 * combined result.
 */
#include "platform/kit/firearm_params.h"

#include "platform/kit/firearm_params_codec.h"

namespace ashblade {

FirearmParams FieldCodec<FirearmParams>::read(const Json& j, const FieldContext& c) {
  if (!j.is_object()) throw FieldError("expected an object of firearm settings, got " + detail::describe(j));
  FirearmParams p;
  for (const auto& [key, value] : j.items()) {
    // Wrapping each key separately puts its name in front of the message: a key "ammo" is reported
    // as "ammo": unknown firearm setting, with the key in quotes.
    try {
      if (key == "shotsPerSecond") p.shotsPerSecond = FieldCodec<float>::read(value, c);
      else if (key == "magazineSize") p.magazineSize = FieldCodec<int>::read(value, c);
      else if (key == "reloadSeconds") p.reloadSeconds = FieldCodec<float>::read(value, c);
      else if (key == "projectileSpeed") p.projectileSpeed = FieldCodec<float>::read(value, c);
      else if (key == "spreadDegrees") p.spreadDegrees = FieldCodec<float>::read(value, c);
      else if (key == "muzzleOffset") p.muzzleOffset = FieldCodec<glm::vec2>::read(value, c);
      else throw FieldError("unknown firearm setting");
    } catch (const FieldError& e) {
      throw FieldError("\"" + key + "\": " + e.what());
    }
  }
  // A missing key passes, since the defaults satisfy these limits. A reload time of exactly 0 is
  // allowed.
  if (p.shotsPerSecond <= 0) throw FieldError("\"shotsPerSecond\" must be above 0");
  if (p.magazineSize < 1) throw FieldError("\"magazineSize\" must be at least 1");
  if (p.reloadSeconds < 0) throw FieldError("\"reloadSeconds\" must not be negative");
  return p;
}

// Writes every setting, including those equal to the defaults, so saved content keeps its values
// if a default changes.
Json FieldCodec<FirearmParams>::write(const FirearmParams& p, const FieldContext& c) {
  return Json{{"shotsPerSecond", p.shotsPerSecond},
              {"magazineSize", p.magazineSize},
              {"reloadSeconds", p.reloadSeconds},
              {"projectileSpeed", p.projectileSpeed},
              {"spreadDegrees", p.spreadDegrees},
              {"muzzleOffset", FieldCodec<glm::vec2>::write(p.muzzleOffset, c)}};
}

}  // namespace ashblade
