/*
 * Intersects the projector's forward axis with the horizontal ground plane and lays a quad around
 * the hit point. The constructor gives each projector its own dark, half-transparent material over
 * the shared blob picture.
 */
#include "engine/ActiveList.h"
#include "engine/render/Projector.h"

#include <cmath>

#include "engine/Transform.h"
#include "engine/render/ProceduralTextures.h"

namespace engine {

Projector::Projector() : material(std::make_shared<Material>(Shader::Find("Projector/Blob"))) {
    material->mainTexture = ProceduralTextures::Blob();
    material->color = Color(0.0f, 0.0f, 0.0f, 0.45f);
    JoinActiveList(ActiveList<Projector>::Instance());
}

bool Projector::GroundQuad(Vector3 corners[4]) const {
    const Vector3 origin = transform().position();
    const Vector3 dir = transform().forward();
    // A nearly level axis would divide by almost zero below.
    if (std::fabs(dir.y) < 1e-4f) return false;
    // From height 5 looking straight down at ground 0, this is (0 - 5) / -1 = 5; a plane behind
    // the projector gives a negative distance.
    const float dist = (groundHeight - origin.y) / dir.y;
    if (dist < nearClipPlane || dist > farClipPlane) return false;
    const Vector3 centre = origin + dir * dist;
    const float half = orthographic ? orthographicSize : dist * std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    Vector3 right = Math3::ProjectOnPlane(transform().right(), Vector3(0, 1, 0));
    right = Math3::Normalized(right);
    if (right == Vector3(0.0f)) right = Vector3(1, 0, 0);
    // With right along +x this is +z.
    const Vector3 fwd = glm::cross(right, Vector3(0, 1, 0));  // right × up: the "top" side
    const Vector3 rx = right * half * aspectRatio, fz = fwd * half;
    const Vector3 lift(0.0f, 0.01f, 0.0f);  // against z-fighting with the ground
    corners[0] = centre - rx + fz + lift;
    corners[1] = centre + rx + fz + lift;
    corners[2] = centre + rx - fz + lift;
    corners[3] = centre - rx - fz + lift;
    return true;
}

}  // namespace engine
