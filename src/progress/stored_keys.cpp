/*
 * Builds a slot's purchase key: slot 7 gives "Buy7".
 */
#include "progress/stored_keys.h"

namespace ashblade::stored {

std::string buyFlag(int slot) { return "Buy" + std::to_string(slot); }

}  // namespace ashblade::stored
