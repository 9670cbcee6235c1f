"""Kit item sheets: which painter draws which item, and where its sheet goes."""

import json
import os

from art import body, face, gear, held, pose, sheet
from art.colors import hex_color

# Slot key -> (sheet folder, painters by item name). The folders match the game's slot table.
SLOTS = {
    "Head": ("head", body.HEADS),
    "Ears": ("ears", face.EARS),
    "Eyebrows": ("eyebrows", face.EYEBROWS),
    "Eyes": ("eyes", face.EYES),
    "Mouth": ("mouth", face.MOUTHS),
    "Beard": ("beard", face.BEARDS),
    "Body": ("body", body.BODIES),
    "Helmet": ("helmet", gear.HELMETS),
    "Earrings": ("earrings", face.EARRINGS),
    "Glasses": ("glasses", face.GLASSES),
    "Mask": ("mask", face.MASKS),
    "Armor": ("armor", gear.ARMORS),
    "Cape": ("cape", gear.CAPES),
    "Back": ("back", gear.BACKS),
    "MeleeWeapon1H": ("melee_1h", held.MELEE_1H),
    "MeleeWeaponPaired": ("melee_paired", held.MELEE_PAIRED),
    "MeleeWeapon2H": ("melee_2h", held.MELEE_2H),
    "Bow": ("bow", held.BOWS),
    "Firearms1H": ("firearm_1h", held.FIREARMS_1H),
    "Firearms2H": ("firearm_2h", held.FIREARMS_2H),
    "Shield": ("shield", held.SHIELDS),
    "Supplies": ("supplies", held.SUPPLIES),
    "Hair": ("hair", gear.HAIRS),
}


def file_stem(name):
    """The game's default sheet name for an item: "BanditLightArmor [Paint]" -> "bandit_light_armor_paint"."""
    out = []
    pending_gap = False
    previous = " "
    for ch in name:
        if not (ch.isascii() and ch.isalnum()):
            pending_gap = bool(out)
        else:
            word_start = ch.isupper() and (previous.islower() or previous.isdigit())
            if (pending_gap or word_start) and out:
                out.append("_")
            out.append(ch.lower())
            pending_gap = False
        previous = ch
    return "".join(out)


class Item:
    def __init__(self, slot, name, file, colors, shape):
        self.slot, self.name, self.file, self.colors, self.shape = slot, name, file, colors, shape

    @property
    def path(self):
        return os.path.join("kit", SLOTS[self.slot][0], self.file + ".png")


def load_items(path):
    """Every item of content/kit/items.json, with a clear error for anything this tool cannot draw."""
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    items, problems = [], []
    for slot in doc.get("slots", []):
        key = slot.get("slot")
        if key not in SLOTS:
            problems.append(f"{path}: unknown slot {key!r}")
            continue
        painters = SLOTS[key][1]
        for entry in slot.get("items", []):
            name = entry.get("name", "")
            if name not in painters:
                problems.append(f"{path}: slot {key!r}: no drawing for item {name!r} (add one to tools/art)")
                continue
            paint = entry.get("paint", {})
            try:
                colors = [hex_color(c) for c in paint.get("colors", [])]
            except ValueError as e:
                problems.append(f"{path}: slot {key!r}: item {name!r}: {e}")
                continue
            if not colors:
                problems.append(f"{path}: slot {key!r}: item {name!r}: paint has no colours")
                continue
            items.append(Item(key, name, entry.get("file") or file_stem(name), colors, paint.get("shape", "")))
    if problems:
        raise ValueError("\n".join(problems))
    return items


_BASE = {}


def base_sheet():
    """The base body sheet and its per-cell depth maps (cached per process)."""
    if "sheet" not in _BASE:
        cells = pose.hero_poses()
        _BASE["cells"] = cells
        _BASE["sheet"], _BASE["depths"] = sheet.render_cells(body.draw_base, cells)
    return _BASE["sheet"], _BASE["depths"], _BASE["cells"]


def render_item(item):
    _, depths, cells = base_sheet()
    painter = SLOTS[item.slot][1][item.name]
    colors = item.colors

    def draw(S, P):
        painter(S, P, colors)

    out, _ = sheet.render_cells(draw, cells, depths)
    return out
