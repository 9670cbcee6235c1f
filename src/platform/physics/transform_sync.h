#pragma once
// Between an object's Transform and its body's pose. A body has a position and a z angle; the
// object keeps everything else (its z, a turn about y, its parent).

#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/body_record.h"

namespace ashblade {

class SceneObject;

/// Number of ancestors of `object`.
int depthOf(const SceneObject& object);

/// Starts (or ends) the record's watch on its object's transform: from then on a change that
/// makes the world matrix stale sets `flags[record.index]`.
void watchMoves(BodyRecord& record, std::vector<unsigned char>& flags);
void unwatchMoves(BodyRecord& record);

/// Records the object's world matrix, just read from its transform, as seen.
void rememberSeen(BodyRecord& record, const glm::mat4& world);
/// Whether the object's world matrix may differ from the one last seen; false is certain.
bool mayHaveMoved(const BodyRecord& record);

/// Ask the processor to start loading what writeBodyPose reads, for a walk over many bodies that
/// would otherwise wait on memory at each: the record's first line some bodies ahead, then (once
/// it is in) the body's pose, then (once that is in) the rest of the record and the object, for
/// a body whose pose changed only (writeBodyPose reads nothing more of the others). They change
/// nothing.
void prefetchRecord(const BodyRecord& record);
void prefetchBodyPose(const BodyRecord& record);
void prefetchWriteTargets(const BodyRecord& record);

/// Whether the body's pose differs from the one the object was last placed at.
inline bool poseChanged(const BodyRecord& record) {
  const b2Vec2& p = record.body->GetPosition();
  return p.x != record.synced.position.x || p.y != record.synced.position.y ||
         record.body->GetAngle() != record.synced.angle;
}

/// Writes the body's pose to the object's transform when the body moved since it was last synced:
/// world position (z kept) and the change of angle as a turn about the world z axis. Records the
/// result as the new synced state, without flagging the record as moved (it has seen its own
/// write). Returns whether anything was written.
bool writeBodyPose(BodyRecord& record);

}  // namespace ashblade
