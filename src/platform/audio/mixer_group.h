#pragma once
// The mixer group a source plays through. Master scales everything; Music and SFX sit under
// Master. In content a group is named by text: "Master", "Music" or "SFX".

#include <optional>
#include <string_view>

namespace ashblade {

enum class MixerGroup { Master, Music, SFX };

const char* toString(MixerGroup group);
std::optional<MixerGroup> mixerGroupByName(std::string_view name);

}  // namespace ashblade
