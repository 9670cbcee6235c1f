/*
 * Builds per-slot lists of option names and items from a JSON document, then answers lookups by
 * slot and option index. load reads the file and passes it to parse, which checks each entry while
 * filling a catalog and, once all entries are in, compares the result with the slot table. A
 * problem in the document leaves as ContentError; forRuntime catches that, logs it and keeps a
 * catalog with only "Empty". A slot's options and items grow together and stay one place apart,
 * because option 0 has no item.
 */
#include "platform/kit/kit_item_catalog.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <stdexcept>

#include "platform/core/content_json.h"
#include "platform/reflect/field_codec.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/content_error.h"

namespace ashblade {

using Json = nlohmann::json;

namespace {

// Colours in the item file need no objects, templates or layers.
class NoContext : public FieldContext {
 public:
  SceneObject* resolveObject(std::string_view) const override { return nullptr; }
  std::shared_ptr<const TemplateAsset> loadTemplate(std::string_view) const override {
    throw FieldError("templates are not allowed here");
  }
  std::optional<int> layerByName(std::string_view) const override { return std::nullopt; }
};

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// "BanditLightArmor [Paint]" -> "bandit_light_armor_paint": lower case, words joined by '_'.
std::string fileStemFor(const std::string& name) {
  std::string out;
  // Separators are only remembered here and written as one '_' before the next letter or digit, so
  // a run of them collapses and trailing ones vanish: "A  [Paint]" gives "a_paint".
  bool pendingGap = false;
  char previous = ' ';
  for (char ch : name) {
    // The character tests are undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    unsigned char c = static_cast<unsigned char>(ch);
    if (!std::isalnum(c)) {
      pendingGap = !out.empty();
    } else {
      // A capital starts a word only after a lower-case letter or a digit, so "HPBar" becomes
      // "hpbar". Digits never start one: "Eyebrows4" becomes "eyebrows4", while wordsOf splits it.
      bool wordStart = std::isupper(c) && (std::islower(static_cast<unsigned char>(previous)) ||
                                           std::isdigit(static_cast<unsigned char>(previous)));
      if ((pendingGap || wordStart) && !out.empty()) out += '_';
      out += static_cast<char>(std::tolower(c));
      pendingGap = false;
    }
    previous = ch;
  }
  return out;
}

// Keeps dots and slashes out, so a "file" value cannot point to another folder when imagePath
// builds the path. The empty test is needed because all_of is true for an empty range.
bool isFileStem(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char ch) {
    unsigned char c = static_cast<unsigned char>(ch);
    return std::islower(c) || std::isdigit(c) || c == '_' || c == '-';
  });
}

// Rejecting unknown keys means a misspelt optional key, such as "lable", is reported instead of
// being silently ignored.
void onlyKeys(const Json& object, std::initializer_list<std::string_view> allowed, const std::string& where) {
  for (const auto& [key, value] : object.items())
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
      throw ContentError(where + ": unknown key " + inQuotes(key));
}

// The result refers into `object`, so the document has to outlive it.
const Json& required(const Json& object, const char* key, const std::string& where) {
  auto it = object.find(key);
  if (it == object.end()) throw ContentError(where + ": missing " + inQuotes(key));
  return *it;
}

std::string requiredText(const Json& object, const char* key, const std::string& where) {
  const Json& v = required(object, key, where);
  if (!v.is_string() || v.get<std::string>().empty())
    throw ContentError(where + ": " + inQuotes(key) + " must be a non-empty text");
  return v.get<std::string>();
}

KitPaint readPaint(const Json& j, const std::string& where) {
  if (!j.is_object()) throw ContentError(where + ": \"paint\" must be an object with \"colors\" and \"shape\"");
  onlyKeys(j, {"colors", "shape"}, where + ": paint");
  KitPaint paint;
  const Json& colors = required(j, "colors", where + ": paint");
  if (!colors.is_array() || colors.empty())
    throw ContentError(where + ": paint: \"colors\" must be a non-empty list of colours");
  NoContext ctx;
  for (std::size_t i = 0; i < colors.size(); ++i) {
    // A FieldError carries no position and forRuntime does not catch it, so it is turned into a
    // ContentError naming the colour, counted from 0.
    try {
      paint.colors.push_back(FieldCodec<Color>::read(colors[i], ctx));
    } catch (const FieldError& e) {
      throw ContentError(where + ": paint: colour " + std::to_string(i) + ": " + e.what());
    }
  }
  paint.shape = requiredText(j, "shape", where + ": paint");
  return paint;
}

}  // namespace

// Putting "Empty" at index 0 before any item is added is what makes items[i] option i + 1, and
// keeps the option count at 1 or more.
KitItemCatalog::KitItemCatalog() {
  for (SlotItems& s : slots_) s.options = {std::string(kKitEmptyOption)};
}

KitItemCatalog KitItemCatalog::onlyEmpty() { return KitItemCatalog(); }

KitItemCatalog KitItemCatalog::load(const std::filesystem::path& path, const std::string& shownName) {
  std::string error;
  auto doc = loadContentJson(path, shownName, error);
  // A failed read gives no document and leaves its reason in `error`.
  if (!doc) throw ContentError(error);
  return parse(*doc, shownName);
}

KitItemCatalog KitItemCatalog::parse(const Json& doc, const std::string& shownName) {
  if (!doc.is_object()) throw ContentError(shownName + ": expected an object with \"format\" and \"slots\"");
  onlyKeys(doc, {"format", "slots", "comment"}, shownName);
  if (requiredText(doc, "format", shownName) != "ashblade-kit-items")
    throw ContentError(shownName + ": \"format\" must be \"ashblade-kit-items\"");
  const Json& slots = required(doc, "slots", shownName);
  if (!slots.is_array()) throw ContentError(shownName + ": \"slots\" must be a list");

  KitItemCatalog catalog;
  std::array<bool, kKitSlotCount> seen{};
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const Json& entry = slots[i];
    // Messages give the entry's position until its key is known to be a real slot; after that they
    // name the slot.
    std::string where = shownName + ": slots[" + std::to_string(i) + "]";
    if (!entry.is_object()) throw ContentError(where + ": expected an object with \"slot\" and \"items\"");
    std::string key = requiredText(entry, "slot", where);
    std::optional<int> slot = kitSlotByKey(key);
    if (!slot) throw ContentError(where + ": unknown slot " + inQuotes(key));
    where = shownName + ": slot " + inQuotes(key);
    // A second entry for the slot would append to the lists of the first, so it is refused.
    if (seen[static_cast<std::size_t>(*slot)]) throw ContentError(where + ": listed twice");
    seen[static_cast<std::size_t>(*slot)] = true;
    onlyKeys(entry, {"slot", "items", "comment"}, where);

    const Json& items = required(entry, "items", where);
    if (!items.is_array()) throw ContentError(where + ": \"items\" must be a list");
    SlotItems& out = catalog.slots_[static_cast<std::size_t>(*slot)];
    for (std::size_t k = 0; k < items.size(); ++k) {
      const Json& j = items[k];
      std::string itemWhere = where + ": item " + std::to_string(k);
      if (!j.is_object()) throw ContentError(itemWhere + ": expected an object with \"name\" and \"paint\"");
      onlyKeys(j, {"name", "label", "file", "paint", "comment"}, itemWhere);
      KitItem item;
      item.name = requiredText(j, "name", itemWhere);
      itemWhere = where + ": item " + inQuotes(item.name);
      // The duplicate test below would also refuse this name, since the options already start with
      // "Empty"; testing here gives a clearer message.
      if (item.name == kKitEmptyOption)
        throw ContentError(itemWhere + ": \"Empty\" is the no-item option every slot has; do not list it");
      if (std::find(out.options.begin(), out.options.end(), item.name) != out.options.end())
        throw ContentError(where + ": duplicate item name " + inQuotes(item.name));
      item.file = j.contains("file") ? requiredText(j, "file", itemWhere) : fileStemFor(item.name);
      if (!isFileStem(item.file))
        throw ContentError(itemWhere + ": sheet name " + inQuotes(item.file) +
                           " must be lower-case letters, digits, '_' or '-' (give a \"file\")");
      // Different names can yield the same sheet name: "OrcHead" and "Orc Head" both become
      // "orc_head".
      for (const KitItem& other : out.items)
        if (other.file == item.file)
          throw ContentError(itemWhere + ": uses the same sprite sheet " + inQuotes(item.file) + " as " +
                             inQuotes(other.name) + " (give one of them a \"file\")");
      item.paint = readPaint(required(j, "paint", itemWhere), itemWhere);
      // The space belongs to the suffix, so "Helm[Paint]" does not count as paintable.
      item.paintable = item.name.ends_with(" [Paint]");
      item.label = j.contains("label") ? requiredText(j, "label", itemWhere) : wordsOf(item.name);
      // The name is copied before the item is moved from. Both lists must grow by one here to keep
      // options and items in step.
      out.options.push_back(item.name);
      out.items.push_back(std::move(item));
    }
  }

  // Runs after all entries are read, since a default can only be checked against a complete list.
  // Adding or removing an item ahead of a slot's default shifts it and fails here.
  for (int s = 0; s < kKitSlotCount; ++s) {
    const KitSlotInfo& info = kitSlot(s);
    if (!seen[static_cast<std::size_t>(s)]) throw ContentError(shownName + ": slot " + inQuotes(info.key) + " is missing");
    const auto& options = catalog.slots_[static_cast<std::size_t>(s)].options;
    std::string where = shownName + ": slot " + inQuotes(info.key);
    // Must come before the element access below, which has no bounds check. A default index of 32,
    // as for "Mouth", needs 33 options: "Empty" and 32 items.
    if (info.defaultIndex >= static_cast<int>(options.size()))
      throw ContentError(where + ": a new character wears option " + std::to_string(info.defaultIndex) + " " +
                         inQuotes(info.defaultOption) + ", but the slot has only " + std::to_string(options.size()) +
                         " options");
    const std::string& atDefault = options[static_cast<std::size_t>(info.defaultIndex)];
    if (atDefault != info.defaultOption)
      throw ContentError(where + ": option " + std::to_string(info.defaultIndex) + " must be " +
                         inQuotes(info.defaultOption) + " (what a new character wears), but it is " + inQuotes(atDefault));
  }
  return catalog;
}

std::string KitItemCatalog::wordsOf(const std::string& name) {
  std::string base = name;
  // 8 is the length of " [Paint]", including its space.
  if (base.ends_with(" [Paint]")) base.resize(base.size() - 8);
  std::string out;
  for (std::size_t i = 0; i < base.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(base[i]);
    const unsigned char prev = i ? static_cast<unsigned char>(base[i - 1]) : ' ';
    // Splits before a capital that follows a lower-case letter and before a digit that follows a
    // letter. "MeleeWeapon1H" becomes "Melee Weapon 1H" here, and "Melee weapon 1H" after the pass
    // below; the H stays because no space precedes it.
    const bool wordStart = (std::isupper(c) && std::islower(prev)) || (std::isdigit(c) && std::isalpha(prev));
    if (wordStart) out += ' ';
    out += static_cast<char>(c);
  }
  // Words after the first are lower case, except whole capitals ("HP").
  for (std::size_t i = 1; i < out.size(); ++i)
    if (out[i - 1] == ' ' && std::isupper(static_cast<unsigned char>(out[i])) &&
        !(i + 1 < out.size() && std::isupper(static_cast<unsigned char>(out[i + 1]))))
      out[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[i])));
  return out;
}

std::vector<std::string> KitItemCatalog::labels(int slot) const {
  const SlotItems& s = slotItems(slot);
  // Stands in for option 0, so that labels and options share their indices.
  std::vector<std::string> out = {"None"};
  for (const KitItem& item : s.items) out.push_back(item.label);
  return out;
}

const KitItemCatalog& KitItemCatalog::forRuntime(Runtime& runtime) {
  struct Loaded {
    std::shared_ptr<const KitItemCatalog> catalog;
  };
  Loaded& loaded = runtime.classWide<Loaded>();
  // A null pointer means nothing has been loaded yet for this runtime.
  if (!loaded.catalog) {
    const std::string file(kFile);
    try {
      loaded.catalog = std::make_shared<const KitItemCatalog>(load(runtime.contentPath(file), file));
    } catch (const ContentError& e) {
      runtime.log().error(std::string(e.what()) + "; characters can wear nothing until it is fixed");
      // The fallback is stored like a loaded catalog, so later calls neither read the file again
      // nor repeat the error.
      loaded.catalog = std::make_shared<const KitItemCatalog>(onlyEmpty());
    }
  }
  return *loaded.catalog;
}

// Lookups by slot number come through here, so this one check guards the unchecked array access
// for them.
const KitItemCatalog::SlotItems& KitItemCatalog::slotItems(int slot) const {
  kitSlot(slot);  // throws for an unknown slot
  return slots_[static_cast<std::size_t>(slot)];
}

const std::vector<std::string>& KitItemCatalog::options(int slot) const { return slotItems(slot).options; }

// std::clamp needs its upper bound to be no lower than 0, which holds because each slot has
// "Empty". With 4 options, 9 gives 3 and -1 gives 0.
int KitItemCatalog::clampOption(int slot, int index) const { return std::clamp(index, 0, optionCount(slot) - 1); }

// The match is exact and case-sensitive. "Empty" is found at 0, so test whether there is a result,
// not whether it is non-zero.
std::optional<int> KitItemCatalog::findOption(int slot, std::string_view name) const {
  const auto& options = slotItems(slot).options;
  auto it = std::find(options.begin(), options.end(), name);
  if (it == options.end()) return std::nullopt;
  return static_cast<int>(it - options.begin());
}

const KitItem* KitItemCatalog::item(int slot, int optionIndex) const {
  const auto& items = slotItems(slot).items;
  // Items are one fewer than options, so the last valid option index equals items.size(). The
  // returned pointer refers into the catalog and is valid only while that lives.
  if (optionIndex < 1 || optionIndex > static_cast<int>(items.size())) return nullptr;
  return &items[static_cast<std::size_t>(optionIndex - 1)];
}

std::string KitItemCatalog::imagePath(int slot, int optionIndex) const {
  const KitItem* it = item(slot, optionIndex);
  // Also covers an index outside the list; an unknown slot has already thrown.
  if (!it) return {};
  return "kit/" + std::string(kitSlot(slot).folder) + "/" + it->file + ".png";
}

}  // namespace ashblade
