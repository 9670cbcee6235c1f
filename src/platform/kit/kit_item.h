#pragma once
// One wearable item of a kit slot, as kit/items.json describes it.

#include <string>
#include <vector>

#include "platform/core/color.h"

namespace ashblade {

/// How the item's art looks, for whoever draws (or generates) its sprite sheet.
struct KitPaint {
  /// Main colours, most prominent first.
  std::vector<Color> colors;
  /// Shape and material in a sentence.
  std::string shape;
};

struct KitItem {
  /// Option text in the shop, unique within the slot; the shop's rules and saved choices use it.
  std::string name;
  /// What the shop shows for it ("Human ears" for "HumanEar"): the file's "label", or the name
  /// spelled out as words ("BanditLightArmor [Paint]" -> "Bandit light armor").
  std::string label;
  /// Sprite sheet name without folder or extension, unique within the slot.
  std::string file;
  KitPaint paint;
  /// A recolourable variant: its name ends in " [Paint]" and its sheet is drawn to be tinted.
  bool paintable = false;
};

}  // namespace ashblade
