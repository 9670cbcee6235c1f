#pragma once
// Turns the JSON of a controller file (docs/animation-format.md) into an AnimatorController,
// checking every name it uses: unknown keys, clips, states, parameters, hook types and hook
// fields, and frames without a positive duration are errors.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/animation/animator_controller.h"

namespace ashblade {

class FieldContext;
class HookRegistry;

/// Throws ContentError; its message starts with `file` and names the parameter, clip, state,
/// transition or field at fault, e.g.
///   animation/hero.json: state "Attack": transition 1: "when": unknown parameter "atack"
std::shared_ptr<const AnimatorController> parseController(const nlohmann::json& doc, const std::string& file,
                                                          const HookRegistry& hooks, const FieldContext& context);

}  // namespace ashblade
