#pragma once
// Draws the outline of every collider in the simulation as the main camera sees it, in three
// colours: solid colliders green, triggers yellow, and sensors (triggers on a kinematic body: an
// attack zone, a moving hazard) magenta.

namespace ashblade {

class Camera;
class Painter;
class Runtime;
struct Color;

namespace outline_colors {
Color solid();
Color trigger();
Color sensor();
}  // namespace outline_colors

void drawColliderOutlines(Runtime& runtime, const Camera& camera, Painter& painter);

}  // namespace ashblade
