"""Depth (z) of every part of a character, back to front. A kit item's part only shows where
the bare body in that cell is not in front of it (see surface.Surface)."""

CAPE = 4.0
BACK = 6.0
HAIR_BACK = 8.0
FAR_LEG = 10.0
FAR_ARM = 12.0
FAR_HELD = 13.0        # a weapon in the far hand: in front of that arm, behind the torso
FAR_SLEEVE = 12.5
TORSO = 20.0
NECK = 19.0
ARMOR = 21.0
ARMOR_TOP = 22.0       # straps, trims, belts painted on an armour
NEAR_LEG = 24.0
SHORTS = 24.5
SKIRT = 26.0           # tunic and robe hems hang over the near leg
BELT = 27.0
HEAD = 30.0
EAR = 31.0
EYES = 32.0
BROWS = 33.0
MOUTH = 32.5
BEARD = 34.0
JEWEL = 34.5
MASK = 35.0
SHIELD = 35.5
GLASSES = 36.0
HAIR = 37.0
HELMET = 38.0
GRIP = 39.0            # under the fingers of the near hand
NEAR_ARM = 40.0
NEAR_SLEEVE = 41.0
HELD = 42.0            # a weapon in the near hand
