#pragma once
// What the designer overlay writes over the game's own objects: each enemy's behaviour state and
// its timer above it, each moving platform's travel time per leg (and its stop-and-go clock), and
// each arrow trap's firing clock.

namespace ashblade {

class DesignerOverlay;

void addGameOverlayLabels(DesignerOverlay& overlay);

}  // namespace ashblade
