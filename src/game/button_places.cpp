// Where the hero template lays out its on-screen buttons, read from the template's content.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "flow/screen_buttons.h"
#include "platform/scene/template_asset.h"

namespace ashblade {

namespace {
// All or nothing: [10, "x"] or a list of three numbers gives the whole fallback, not a mix of read
// and default values.
glm::vec2 vec(const nlohmann::json& j, glm::vec2 fallback) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
  return {j[0].get<float>(), j[1].get<float>()};
}

// Searches direct children only and returns the first of that name. The pointer leads into `o`, so
// it is good only while that JSON lives unchanged. The contains test has to come first, because
// nlohmann's const operator[] must not be given a missing key.
const nlohmann::json* child(const nlohmann::json& o, const std::string& name) {
  if (!o.contains("children") || !o["children"].is_array()) return nullptr;
  for (const nlohmann::json& c : o["children"])
    if (c.is_object() && c.value("name", "") == name) return &c;
  return nullptr;
}

// The same search as child(), by type: of two components of one type, the first counts.
const nlohmann::json* component(const nlohmann::json& o, const std::string& type) {
  if (!o.contains("components") || !o["components"].is_array()) return nullptr;
  for (const nlohmann::json& c : o["components"])
    if (c.is_object() && c.value("type", "") == type) return &c;
  return nullptr;
}
}  // namespace

// Keeps the order in which the buttons are authored; without a "Hud/Buttons" the list is empty.
std::vector<ButtonPlace> buttonPlacesIn(const TemplateAsset& hero) {
  const nlohmann::json& heroRoot = hero.root();
  std::vector<ButtonPlace> out;
  const nlohmann::json* hud = child(heroRoot, "Hud");
  const nlohmann::json* buttons = hud ? child(*hud, "Buttons") : nullptr;
  if (!buttons || !buttons->contains("children")) return out;
  for (const nlohmann::json& b : (*buttons)["children"]) {
    const nlohmann::json* rect = component(b, "UiRect");
    // Both components are required, so a plain picture or text among the buttons is passed over.
    if (!rect || !component(b, "Button")) continue;
    const nlohmann::json fields = rect->value("fields", nlohmann::json::object());
    ButtonPlace p;
    p.name = b.value("name", "");
    p.anchor = vec(fields.value("anchorMin", nlohmann::json()), {0.5f, 0.5f});
    // Without offsets the button becomes a 100 by 100 square centred on its anchor, from -50 to 50
    // each way.
    p.min = vec(fields.value("offsetMin", nlohmann::json()), {-50, -50});
    p.max = vec(fields.value("offsetMax", nlohmann::json()), {50, 50});
    if (const nlohmann::json* image = component(b, "Image")) {
      const nlohmann::json f = image->value("fields", nlohmann::json::object());
      p.image = f.value("image", "");
      const nlohmann::json color = f.value("color", nlohmann::json());
      // Only the fourth number is used: [1, 1, 1, 0.5] gives 0.5, while a colour of three numbers
      // leaves alpha at 1.
      if (color.is_array() && color.size() == 4 && color[3].is_number()) p.alpha = color[3].get<float>();
    }
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace ashblade
