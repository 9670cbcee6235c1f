#pragma once
// A moving platform. Its moving part travels between its start point A and the end point B
// (local positions), turning once within 0.1 of the current end, and carries the hero by adopting
// it as a child while they touch. When the hero leaves, it is handed back to the level's respawn
// point. Options: a stop-and-go cycle (`isBarrier`), and a mode in which the platform moves
// towards B only while the hero's ground sensor stands on it and returns to A once the hero has
// left (`DestoyPlatform`). The hero has left when a physics step goes by without its ground
// sensor on the platform, however that came about (walked or jumped off, died, fell through a
// fall zone, hidden), and in whatever order its body and its sensor let go.

#include <glm/vec3.hpp>

#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class PlatformMove : public Component {
 public:
  // Fields, in declaration order.
  /// Start point: the moving part's local position when the scene starts.
  glm::vec3 posA{0};
  /// End point; taken from `_transformB` when that is set.
  glm::vec3 posB{0};
  /// Current destination.
  glm::vec3 nexPoss{0};
  /// The moving part; all points are its local positions.
  Ref<SceneObject> childTransform;
  /// Units per second; rewritten by the stop-and-go cycle.
  float speed = 0;
  /// Optional marker of the end point (sharing the moving part's parent).
  Ref<SceneObject> _transformB;
  /// Move only while stood on, return when left.
  bool DestoyPlatform = false;
  /// Stop-and-go clock, seconds.
  float _Time = 0;
  /// Clock value at which the platform stops.
  float ExitTime = 5;
  /// Clock value at which a stopped platform starts again.
  float ExitTime2 = 3;
  /// Enables the stop-and-go cycle.
  bool isBarrier = false;

  /// One frame of travel.
  void Move();
  /// Swaps the destination between A and B.
  void ChangeDestination();

  void onStart() override;
  void onFixedUpdate() override;
  void onUpdate() override;
  void onCollisionEnter(Collider& other) override;
  void onCollisionExit(Collider& other) override;
  void onTriggerStay(Collider& other) override;
  void onTriggerExit(Collider& other) override;

  static void describe(TypeBuilder<PlatformMove>& t);

 private:
  /// Steps the moving part towards `to` by at most speed x the current delta time.
  void stepTowards(const glm::vec3& to);

  /// The hero's ground sensor has stood on the platform since it last left.
  bool stoodOn_ = false;
  /// ... and did so in the physics step that ran last.
  bool stoodOnInLastStep_ = false;
};

}  // namespace ashblade
