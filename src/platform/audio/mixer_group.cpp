/*
 * Converts mixer groups to and from their content names; the search by name goes through
 * toString(), so both directions share one set of spellings.
 */
#include "platform/audio/mixer_group.h"

#include "platform/audio/mixer_group_codec.h"

namespace ashblade {

const char* toString(MixerGroup group) {
  switch (group) {
    case MixerGroup::Master: return "Master";
    case MixerGroup::Music: return "Music";
    case MixerGroup::SFX: return "SFX";
  }
  return "SFX";
}

std::optional<MixerGroup> mixerGroupByName(std::string_view name) {
  // A new group must be added to this list too, or its name is not found.
  for (MixerGroup g : {MixerGroup::Master, MixerGroup::Music, MixerGroup::SFX})
    if (name == toString(g)) return g;
  return std::nullopt;
}

MixerGroup FieldCodec<MixerGroup>::read(const Json& j, const FieldContext&) {
  if (j.is_string())
    if (auto g = mixerGroupByName(j.get<std::string>())) return *g;
  throw FieldError("expected a mixer group (\"Master\", \"Music\" or \"SFX\"), got " + detail::describe(j));
}

}  // namespace ashblade
