#include "platform/physics/transform_sync.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/prefetch.h"
#include "platform/scene/scene_object.h"

namespace ashblade {

int depthOf(const SceneObject& object) {
  int depth = 0;
  for (const SceneObject* p = object.parent(); p; p = p->parent()) ++depth;
  return depth;
}

namespace {
void noteMoved(Transform::Watch& watch) {
  auto& w = static_cast<BodyRecord::MoveWatch&>(watch);
  if (!w.quiet) (*w.flags)[w.record->index] = 1;
}
}  // namespace

void watchMoves(BodyRecord& record, std::vector<unsigned char>& flags) {
  record.moveWatch.changed = noteMoved;
  record.moveWatch.record = &record;
  record.moveWatch.flags = &flags;
  record.object->transform().addWatch(record.moveWatch);
}

void unwatchMoves(BodyRecord& record) { record.object->transform().removeWatch(record.moveWatch); }

void rememberSeen(BodyRecord& record, const glm::mat4& world) {
  record.seenWorld = world;
  record.seenVersion = record.object->transform().worldVersion();
}

bool mayHaveMoved(const BodyRecord& record) {
  return record.object->transform().worldVersion() != record.seenVersion;
}


void prefetchRecord(const BodyRecord& record) { __builtin_prefetch(&record); }  // body, object, pose

void prefetchBodyPose(const BodyRecord& record) {
  // Position and angle lie in the body's first 64 bytes.
  prefetchBytes(record.body, 64);
}

void prefetchWriteTargets(const BodyRecord& record) {
  if (!poseChanged(record)) return;
  prefetchBytes(&record, sizeof record);
  // The object's parent link, its transform and its child list, all near its start.
  prefetchBytes(record.object, sizeof(SceneObject));
}

bool writeBodyPose(BodyRecord& record) {
  if (!poseChanged(record)) return false;
  const b2Vec2& p = record.body->GetPosition();
  float angle = record.body->GetAngle();
  Transform& t = record.object->transform();
  // Seen at the end of this write: the record need not be flagged as moved for it.
  record.moveWatch.quiet = true;
  t.setPosition({p.x, p.y, t.position().z});
  if (angle != record.synced.angle) {
    // Turning about the world z axis keeps a mirrored object mirrored.
    glm::quat turn = glm::angleAxis(angle - record.synced.angle, glm::vec3(0, 0, 1));
    t.setRotation(glm::normalize(turn * t.rotation()));
  }
  record.synced = {{p.x, p.y}, angle};
  rememberSeen(record, t.localToWorld());
  record.moveWatch.quiet = false;
  return true;
}

}  // namespace ashblade
