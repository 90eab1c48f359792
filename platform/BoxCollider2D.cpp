/*
 * Hit-tests points against an upright box scaled with its object; rotation plays no part.
 */
#include "platform/BoxCollider2D.h"

#include <cmath>

#include "platform/GameObject.h"

namespace engine {

Vec3 BoxCollider2D::worldCentre() const {
    Vec3 s = gameObject().lossyScale();
    return gameObject().position() + Vec3{offset.x * s.x, offset.y * s.y, 0};
}

bool BoxCollider2D::overlapPoint(const Vec3& world) const {
    if (!isActiveAndEnabled()) return false;
    Vec3 s = gameObject().lossyScale();
    Vec3 c = worldCentre();
    // fabs lets a mirrored object, with negative scale, still be hit; points on the edge count as
    // inside.
    return std::fabs(world.x - c.x) <= std::fabs(size.x * s.x) / 2 &&
           std::fabs(world.y - c.y) <= std::fabs(size.y * s.y) / 2;
}

}  // namespace engine
